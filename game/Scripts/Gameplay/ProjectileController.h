#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Gameplay {

// The shot of a ranged or area-damage unit: made from
// "Prefabs/Projectiles/<shooter id>_projectile" under the shooter's
// projectile spawn point (so it dies with its shooter) and launched with
// SetTarget in the same frame. It flies straight or on an arc, follows its
// target while that lives, and on arrival shows its explosion and deals its
// damage, to the target alone or, with a splash radius, to every unit of the
// target's side strictly within that radius of the arrival point. A target
// lost in flight makes it fly on to where the target was and vanish there
// without damage.
class ProjectileController : public engine::Component {
 public:
  const char* typeName() const override { return "ProjectileController"; }

  // --- Set on the template ----------------------------------------------------
  bool isParabolic = false;
  float ParrabolaMultiplier = 1;
  // Optional; made where the projectile arrives.
  const engine::ObjectTemplate* ExplosionEffectTemplate = nullptr;
  // Seconds of real time the explosion stays.
  float ExplosionDestroyDelay = 1;
  // Spin while flying; otherwise face the direction of flight.
  bool Rotate = false;
  float RotationSpeed = 1;

  // --- Set at launch ----------------------------------------------------------------
  engine::Vector3 targetPosition{};
  float attackDamage = 0;
  engine::Handle<engine::GameObject> EnemyTarget;

  // Arms and launches; the first flight step runs within this call. range,
  // when given, makes the hit an area hit of that radius. Returns the straight
  // flight time (distance ÷ moveSpeed).
  float SetTarget(engine::Transform* target, float moveSpeed, float _damage, std::optional<float> range = {});

  // The two flights, run as routines of this component.
  engine::Routine MoveToTarget(engine::Handle<engine::Transform> target, float moveSpeed);
  engine::Routine MoveInParabola(engine::Handle<engine::Transform> target, float moveSpeed);

  // Arrival: the explosion, then the damage.
  void TargetReached();
  void CallDamageToEnemy();

  bool isSplash() const { return _isSplash; }
  float splashRadius() const { return _splashRadius; }

  // How close counts as arrived, and the pivot-to-pivot selection of an area hit.
  static constexpr float kArrivalDistance = 0.1f;
  std::vector<engine::GameObject*> GetObjectInRadius(const std::vector<engine::GameObject*>& candidates) const;

 private:
  // The y extent a flight aims by: a quarter of it above the target's pivot.
  static float TargetSizeY(const engine::Transform& target);
  void Face(engine::Vector3 from, engine::Vector3 to);
  void Spin(float moveSpeed);
  // Explosion and damage, then the shot is gone (unless the hit already took it).
  void Arrive();
  void DestroySelf();

  bool _isSplash = false;
  float _splashRadius = 0;
  bool _destroyed = false;
};

}  // namespace Gameplay
