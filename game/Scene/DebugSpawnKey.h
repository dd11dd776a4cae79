#pragma once

#include "engine/core/Component.h"

namespace Scene {

// A temporary play-testing aid until the battle HUD's summon button exists:
// in the window, Space puts one random Common warrior of the player's deck on
// the battlefield while a battle runs. Lives on the battlefield object.
class DebugSpawnKey : public engine::Component {
 public:
  const char* typeName() const override { return "DebugSpawnKey"; }
  void Update() override;
};

}  // namespace Scene
