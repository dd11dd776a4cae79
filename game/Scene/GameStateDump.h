#pragma once

#include <nlohmann/json.hpp>

namespace Scene {

// The game's part of the automation state: currencies, worlds, deck,
// warriors, chest slots, tutorial and the data error, read from the game
// manager of the current scene. Keys are lower camel case; a value that
// cannot be known yet (no game manager, an empty chest slot) is null.
class GameStateDump {
 public:
  static nlohmann::ordered_json Collect();
};

}  // namespace Scene
