#pragma once

#include <nlohmann/json.hpp>

namespace Scene {

// The battle's part of the automation state, read from the game manager of
// the current scene: whether a battle runs, the wave, the enemies, warriors,
// boss and tower on the field, food, the battle's coins and gem awards and
// the total battle time. Floats are rounded to 3 decimals so the same run
// prints the same bytes. Null without a game manager.
class BattleStateDump {
 public:
  static nlohmann::ordered_json Collect();
};

}  // namespace Scene
