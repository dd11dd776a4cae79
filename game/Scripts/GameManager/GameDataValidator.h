#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonNode.h"

namespace GameManager {

// The roots of the five parsed data files, in the order the game loads them.
// Each node knows its resource path, so every problem can name its file.
struct GameDataFiles {
  engine::JsonNode generalData, enemySpawnData, enemiesData, warriorsData, chestsData;
};

// Checks the five data files once, right after they are parsed and before any
// part of the game reads them, so that a broken or mistyped file stops the
// start with one clear line instead of failing deep inside a battle or a
// chest. It checks every key the game reads, its type and range, the enum
// names, the numbering of waves and groups, and the links between the files
// (the enemy ids of the waves, each world's boss, the warrior catalogue).
// Each problem reads "<file>: <key path>: <what is wrong>", for example
// `JSON/warriorsData: warrior_3_rare.Stats.attackCooldown: expected a number,
// found the text "fast"`.
class GameDataValidator {
 public:
  // Every problem found, in load order of the files and file order within
  // each; empty when the files are fit for the game. A value that is already
  // wrong is not checked further, so one mistake gives one line.
  static std::vector<std::string> FindProblems(const GameDataFiles& files);
  // The first of those problems, or nothing.
  static std::optional<std::string> FirstProblem(const GameDataFiles& files);
};

}  // namespace GameManager
