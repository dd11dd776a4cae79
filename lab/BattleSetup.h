#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace GameManager {
class GameManagerController;
}

namespace lab {

// Warrior levels per tier (Common, Rare, Epic); "3" is all alike, "4/3/2" one per tier.
struct TierLevels {
  std::array<int, 3> level{1, 1, 1};
  std::string Text() const;
  static std::optional<TierLevels> Parse(const std::string& text, std::string& error);
};

// A deck of the lab's choosing: warrior ids, each with its own level or 0
// for its tier's level. Empty: the game's starting deck.
struct DeckChoice {
  std::vector<std::pair<std::string, int>> warriors;
  std::string Text() const;  // "default" or "id@L+id+..."
  // "warrior_1_common@4,warrior_2_common,..." (the tier comes from the id).
  static std::optional<DeckChoice> Parse(const std::string& text, std::string& error);
};

// One battle of a sweep: where, how hard, at which levels, with which bot and seed.
struct BattleSetup {
  int world = 1;
  int difficulty = 1;
  int tower = 1;
  TierLevels levels;
  DeckChoice deck;
  std::string policy = "greedy";
  std::uint64_t seed = 1;

  // Writes the in-memory store as a player past the tutorial who has reached
  // world at this difficulty and tower level, with every warrior at its tier's level.
  void Preset() const;
  // After the launch: the deck in place, as the warriors tab stores it.
  void ApplyDeck(GameManager::GameManagerController& gm) const;
  nlohmann::ordered_json Describe() const;
};

}  // namespace lab
