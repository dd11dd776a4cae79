#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Scripts/GameManager/GameDataValidator.h"

namespace GameManager {

// Reads the five data files at start-up: each text resource is loaded and
// parsed whole, in the game's load order, and the set is then checked by
// GameDataValidator. The start-up sequence stops on a failure, so this either
// gives all five trees fit for use or one line that names the file and the
// key (or the line and column of broken JSON).
class GameDataLoader {
 public:
  // Resource paths, in load order.
  static constexpr std::array<std::string_view, 5> kPaths{
      "JSON/generalData", "JSON/enemySpawnData", "JSON/enemiesData", "JSON/warriorsData", "JSON/ChestsData"};
  // A data file larger than this is refused unread.
  static constexpr std::uintmax_t kMaxFileBytes = 16u * 1024 * 1024;

  // Nothing on the first problem, which is then in error:
  // "JSON/enemiesData: the file is missing", the parser's message for text
  // that is not JSON, or the validator's first problem.
  static std::optional<GameDataFiles> Load(std::string& error);
};

}  // namespace GameManager
