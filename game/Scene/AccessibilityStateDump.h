#pragma once

#include <nlohmann/json.hpp>

namespace Scene {

// The "accessibility" part of the automation state: the player's stored
// choices (text size in percent, reduced motion, the music and effects
// volumes in percent, tap-for-auto-summon). It only reads.
class AccessibilityStateDump {
 public:
  static void AddTo(nlohmann::ordered_json& state);
};

}  // namespace Scene
