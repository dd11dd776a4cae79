#include "Scripts/Gameplay/ProjectileController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Scripts/EnemyScripts/EnemyController.h"
#include "Scripts/Gameplay/UnitBase.h"
#include "Scripts/Utilities/StringUtilities.h"
#include "Scripts/WarriorScripts/WarriorController.h"
#include "Scripts/WarriorScripts/WarriorsTowerController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace Gameplay {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

float SquaredDistance(Vector3 a, Vector3 b) {
  const Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

// At most maxStep from current towards target, landing on it when closer.
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxStep) {
  const Vector3 d = target - current;
  const float length = d.Length();
  if (length <= maxStep || length == 0) return target;
  return current + d * (maxStep / length);
}

std::string Number(float value) { return Utilities::StringUtilities::floatToString(value); }

// A hit can remove other units at once (a win clears the field), so the
// victims of an area hit are held by handle while the damage goes round.
std::vector<engine::Handle<GameObject>> Handles(const std::vector<GameObject*>& objects) {
  return {objects.begin(), objects.end()};
}

}  // namespace

float ProjectileController::TargetSizeY(const Transform& target) {
  const GameObject& object = target.gameObject();
  if (const auto* enemy = object.GetComponent<EnemyScripts::EnemyController>()) return -enemy->ThisEnemySize.y;
  if (const auto* warrior = object.GetComponent<WarriorScripts::WarriorController>()) return warrior->WarriorSize.y;
  return 0;  // the tower: aimed at its pivot
}

float ProjectileController::SetTarget(Transform* target, float moveSpeed, float _damage, std::optional<float> range) {
  if (!target) {
    engine::Debug::LogError("ProjectileController.SetTarget needs a target");
    DestroySelf();
    return 0;
  }
  if (!(moveSpeed > 0)) {
    engine::Debug::LogError("ProjectileController.SetTarget needs a speed above 0, got " + Number(moveSpeed));
    DestroySelf();
    return 0;
  }
  targetPosition = target->position();
  attackDamage = _damage;
  EnemyTarget = &target->gameObject();
  if (range) {
    engine::Debug::Log("SetTarget called : " + Number(*range));
    _isSplash = true;
    _splashRadius = *range;
  }
  const float flightTime = Vector3::Distance(transform().position(), targetPosition) / moveSpeed;
  engine::Handle<Transform> handle(target);
  StartRoutine(isParabolic ? MoveInParabola(handle, moveSpeed) : MoveToTarget(handle, moveSpeed));
  return flightTime;
}

engine::Routine ProjectileController::MoveToTarget(engine::Handle<Transform> target, float moveSpeed) {
  // Nothing to fly to: the shot ends here rather than hang in the air.
  if (!target) {
    DestroySelf();
    co_return;
  }
  const float sizeY = TargetSizeY(*target);
  for (;;) {
    const float step = moveSpeed * engine::Time::deltaTime();
    if (Transform* t = target.get()) {
      const Vector3 aim = t->position() + Vector3(0, 0.25f * sizeY, 0);
      const Vector3 position = MoveTowards(transform().position(), aim, step);
      transform().SetPosition(position);
      if (Rotate) {
        Spin(moveSpeed);
      } else {
        Face(position, aim);
      }
      if (Vector3::Distance(position, aim) < kArrivalDistance) {
        Arrive();
        co_return;
      }
    } else {
      // The target is gone: fly on to where it stood at launch and vanish there.
      // A shot already resting on that point ends too, so none outlives its flight.
      if (SquaredDistance(transform().position(), targetPosition) < 1e-10f) {
        DestroySelf();
        co_return;
      }
      const Vector3 position = MoveTowards(transform().position(), targetPosition, step);
      transform().SetPosition(position);
      Face(position, targetPosition);
      if (Vector3::Distance(position, targetPosition) < kArrivalDistance) {
        DestroySelf();
        co_return;
      }
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine ProjectileController::MoveInParabola(engine::Handle<Transform> target, float moveSpeed) {
  if (!target) {
    DestroySelf();
    co_return;
  }
  const float sizeY = TargetSizeY(*target);
  const Vector3 start = transform().position();
  const float distance = Vector3::Distance(start, target->position());
  const float flightTime = distance / moveSpeed;
  const float height = distance * 0.5f * ParrabolaMultiplier;
  float elapsed = 0;
  bool lost = false;
  Vector3 fallbackAim{};

  // The point on the arc towards aim after this frame. A frame that carries
  // the flight to or past its end (t >= 1) lands exactly on aim: past the end
  // the lift term turns negative and would carry the shot below its aim
  // without ever arriving.
  auto arcStep = [&](Vector3 aim, bool& finished) {
    elapsed += engine::Time::deltaTime();
    const float t = flightTime > 0 ? elapsed / flightTime : 1.0f;
    finished = t >= 1;
    if (finished) return aim;
    const float c = std::clamp(t, 0.0f, 1.0f);
    return start + (aim - start) * c + Vector3(0, 4 * height * (t - t * t), 0);
  };

  for (;;) {
    Transform* t = lost ? nullptr : target.get();
    if (t) {
      const Vector3 aim = t->position() + Vector3(0, 0.25f * sizeY, 0);
      bool finished = false;
      const Vector3 position = arcStep(aim, finished);
      transform().SetPosition(position);
      if (Rotate) {
        Spin(moveSpeed);
      } else {
        Face(start, aim);
      }
      if (finished || Vector3::Distance(position, aim) < kArrivalDistance) {
        Arrive();
        co_return;
      }
    } else {
      if (!lost) {
        lost = true;
        fallbackAim = targetPosition + Vector3(0, 0.5f * sizeY, 0);
      }
      // Resting on the launch-time target point: the flight is over, and so is the shot.
      if (SquaredDistance(transform().position(), targetPosition) < 1e-10f) {
        fallbackAim = Vector3::zero();
        DestroySelf();
        co_return;
      }
      bool finished = false;
      const Vector3 position = arcStep(fallbackAim, finished);
      transform().SetPosition(position);
      Face(start, fallbackAim);
      if (finished || Vector3::Distance(position, fallbackAim) < kArrivalDistance) {
        DestroySelf();
        co_return;
      }
    }
    co_await engine::NextFrame{};
  }
}

void ProjectileController::Face(Vector3 from, Vector3 to) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  if (dx * dx + dy * dy < 1e-10f) {
    transform().SetRotation(0);
    return;
  }
  transform().SetRotation(std::atan2(dy, dx) * engine::kRad2Deg);
}

void ProjectileController::Spin(float moveSpeed) {
  const float degrees = RotationSpeed * (moveSpeed * engine::Time::deltaTime() * 360.0f);
  transform().SetLocalRotation(transform().localRotation() + degrees);
}

void ProjectileController::TargetReached() {
  if (ExplosionEffectTemplate) {
    GameObject* explosion = scene().Instantiate(*ExplosionEffectTemplate, transform().position());
    explosion->transform().SetRotation(0);
    engine::Handle<GameObject> handle(explosion);
    engine::Tween::DelayedCall(
        ExplosionDestroyDelay,
        [handle] {
          if (GameObject* e = handle.get()) e->scene().Destroy(e);
        },
        explosion);
  }
  CallDamageToEnemy();
}

std::vector<GameObject*> ProjectileController::GetObjectInRadius(const std::vector<GameObject*>& candidates) const {
  engine::Debug::Log("GetObjectInRadius selected : " + std::to_string(candidates.size()));
  const Vector3 here = transform().position();
  std::vector<GameObject*> selected;
  for (GameObject* candidate : candidates) {
    // Strictly inside: a unit exactly at the radius is spared.
    if (UnitBase::PlanarDistance(candidate->transform().position(), here) < _splashRadius) selected.push_back(candidate);
  }
  return selected;
}

void ProjectileController::CallDamageToEnemy() {
  GameObject* target = EnemyTarget.get();
  if (!target) return;

  if (auto* enemy = target->GetComponent<EnemyScripts::EnemyController>()) {
    if (!_isSplash) {
      enemy->Damage(attackDamage);
      return;
    }
    engine::Debug::Log("Is Splash with Range : " + Number(_splashRadius));
    std::vector<GameObject*> candidates;
    for (auto* e : scene().FindObjectsOfType<EnemyScripts::EnemyController>()) candidates.push_back(&e->gameObject());
    for (const engine::Handle<GameObject>& hit : Handles(GetObjectInRadius(candidates))) {
      if (!hit) continue;
      if (auto* e = hit->GetComponent<EnemyScripts::EnemyController>()) e->Damage(attackDamage);
    }
    return;
  }

  if (auto* warrior = target->GetComponent<WarriorScripts::WarriorController>()) {
    if (!_isSplash) {
      warrior->Damage(attackDamage);
      return;
    }
    std::vector<GameObject*> candidates;
    for (auto* w : scene().FindObjectsOfType<WarriorScripts::WarriorController>()) candidates.push_back(&w->gameObject());
    const std::vector<GameObject*> selected = GetObjectInRadius(candidates);
    for (const engine::Handle<GameObject>& hit : Handles(selected)) {
      engine::Debug::Log("GetObjectInRadius selected in range : " + std::to_string(selected.size()));
      if (!hit) continue;
      if (auto* w = hit->GetComponent<WarriorScripts::WarriorController>()) w->Damage(attackDamage);
    }
    return;
  }

  // Neither an enemy nor a warrior: the player's tower.
  // Its fall may clear every warrior, so the splash looks each one up again.
  engine::Handle<ProjectileController> self(this);
  if (auto* tower = target->GetComponent<WarriorScripts::WarriorsTowerController>()) tower->Damage(attackDamage);
  if (_isSplash && self) {
    for (const engine::Handle<GameObject>& hit : Handles(GetObjectInRadius(scene().FindGameObjectsWithTag("Warrior")))) {
      if (!hit) continue;
      if (auto* w = hit->GetComponent<WarriorScripts::WarriorController>()) w->Damage(attackDamage);
    }
  }
}

void ProjectileController::Arrive() {
  // The hit may end the battle and clear the shooter, and this shot with it.
  engine::Handle<ProjectileController> self(this);
  TargetReached();
  if (self) DestroySelf();
}

void ProjectileController::DestroySelf() {
  if (_destroyed) return;
  _destroyed = true;
  scene().Destroy(&gameObject());
}

}  // namespace Gameplay
