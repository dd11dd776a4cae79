#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace Gameplay {

// A unit's health bar, on a child of the unit: the red bar jumps to each new
// health fraction, the white bar behind it follows smoothly, so a hit shows
// as a white stretch that drains away. The bars are scaled in x.
class HealthBarScript : public engine::Component {
 public:
  const char* typeName() const override { return "HealthBarScript"; }

  // Set on the template.
  engine::Transform* WhiteBar = nullptr;
  engine::Transform* RedBar = nullptr;
  // About how long, in seconds, the white bar takes to catch up.
  float SmoothTime = 1;

  // Called by the unit with current ÷ maximum health whenever health changes.
  // The first value below 1 shows a bar that starts hidden; nothing hides it again.
  void UpdateValue(float newValue);
  float currentValue() const { return _currentValue; }

  // Moves the white bar one frame towards the red one.
  void Update() override;

 private:
  float _currentValue = 0;
  engine::Vector3 _velocity{};
};

}  // namespace Gameplay
