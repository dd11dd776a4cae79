#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Gameplay {

// The effects units show when hit, healed or killed.
class UnitEffects {
 public:
  // A hit or death effect: made under the unit so it takes the unit's scale,
  // then set free where it stands, hitHeight above the pivot, never mirrored.
  // Null (and a warning) when the template is missing.
  static engine::GameObject* Spawn(engine::GameObject& unit, const char* path, float hitHeight);
  // A pooled effect plays by restarting its "Play" clip (its own and its children's).
  static void Play(engine::Transform& effect, engine::Vector3 at);
};

}  // namespace Gameplay
