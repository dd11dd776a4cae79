#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace lab {

// How one battle went, as the lab reports it.
struct BattleOutcome {
  bool started = false;     // the battle button took the tap and the battle ran
  bool ended = false;       // won or lost; false: stopped at the lab's bound
  bool won = false;
  double seconds = 0;       // game seconds from the start to the end
  double towerHealth = 0;   // share of the tower's health left, 0..1
  double bossHealth = 0;    // share of the boss's health left, 0..1 (0 when it died)
  int summons = 0;          // summon taps the button took
  int merges = 0;
  int peakWarriors = 0;     // most warriors alive at once
  int foodLeft = 0;
  long long coins = 0;      // battle coins won
  long long gems = 0;       // gems the battle's drops brought
  std::optional<std::string> chest;  // the chest type the end added

  nlohmann::ordered_json ToJson() const;
};

}  // namespace lab
