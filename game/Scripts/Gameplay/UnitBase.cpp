#include "Scripts/Gameplay/UnitBase.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Audio/PlayAudioClip.h"
#include "Scripts/Gameplay/TowerTarget.h"
#include "Scripts/Gameplay/UnitGrid.h"
#include "Scripts/Utilities/MathUtilities.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace Gameplay {

using engine::GameObject;
using engine::Vector3;

float UnitBase::PlanarDistance(Vector3 a, Vector3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

void UnitBase::Awake() {
  // The template puts the attack sound first on the unit's own object.
  if (auto* clip = gameObject().GetComponent<Audio::PlayAudioClip>()) AttackPlayAudioClip = clip;

  const std::vector<engine::Vector2> points = Utilities::MathUtilities::GetBoundsWorldPositions(&gameObject());
  GameObject* holder = scene().CreateGameObject("WorldPoints", &transform());
  holder->transform().SetLocalPosition(Vector3::zero());
  holder->transform().SetLocalRotation(0);
  _cornerTransforms.reserve(points.size());
  for (const engine::Vector2 p : points) {
    GameObject* point = scene().CreateGameObject("WorldPoint", &holder->transform());
    point->transform().SetPosition({p.x, p.y, 0});
    _cornerTransforms.push_back(&point->transform());
  }
}

GameObject* UnitBase::NearestByScan(Vector3 pivot, std::span<GameObject* const> candidates, float& shortestDistance) {
  shortestDistance = kNoDistance;
  GameObject* result = nullptr;
  for (GameObject* candidate : candidates) {
    if (!candidate) continue;
    if (const UnitBase* unit = candidate->GetComponent<UnitBase>()) {
      if (unit->IsDead) continue;
      for (const engine::Transform* point : unit->_cornerTransforms) {
        const float d = PlanarDistance(pivot, point->position());
        if (d < shortestDistance) {
          shortestDistance = d;
          result = candidate;
        }
      }
    } else if (const TowerTarget* tower = candidate->GetComponent<TowerTarget>()) {
      if (tower->IsTowerDead()) continue;
      const float d = PlanarDistance(pivot, candidate->transform().position());
      if (d < shortestDistance) {
        shortestDistance = d;
        result = candidate;
      }
    }
  }
  return result;
}

GameObject* UnitBase::GetNearestTarget(std::span<GameObject* const> candidates, float& shortestDistance) const {
  return NearestByScan(transform().position(), candidates, shortestDistance);
}

GameObject* UnitBase::GetNearestTarget(const UnitGrid& candidates, float& shortestDistance) const {
  return candidates.GetNearestTarget(transform().position(), shortestDistance);
}

float UnitBase::GetTargetDistance(const GameObject* target) const {
  if (!target) return kNoDistance;
  if (const UnitBase* unit = target->GetComponent<UnitBase>(); unit && !unit->IsDead) {
    std::vector<Vector3> theirs;
    theirs.reserve(unit->_cornerTransforms.size());
    for (const engine::Transform* t : unit->_cornerTransforms) theirs.push_back(t->position());
    float shortest = kNoDistance;
    for (const engine::Transform* mine : _cornerTransforms) {
      const Vector3 p = mine->position();
      for (const Vector3& q : theirs) shortest = std::min(shortest, PlanarDistance(p, q));
    }
    return shortest;
  }
  if (const TowerTarget* tower = target->GetComponent<TowerTarget>(); tower && !tower->IsTowerDead()) {
    return PlanarDistance(transform().position(), target->transform().position());
  }
  return kNoDistance;
}

void UnitBase::PlayQueued(Audio::PlayAudioClip* clip) const {
  // Queued: many units strike at once, and only a few of their sounds may overlap.
  if (clip) Audio::AudioManager::PlayQueuedAudioClip(clip->SelectedAudioClip);
}

void UnitBase::PlayAttackSound() const { PlayQueued(AttackPlayAudioClip); }
void UnitBase::PlayDieSound() const { PlayQueued(DiePlayAudioClip); }

bool UnitBase::CooldownOver(double& lastAttackTime, float cooldown) {
  const double now = engine::Time::time();
  if (!(now > lastAttackTime + cooldown)) return false;
  lastAttackTime = now;
  return true;
}

void UnitBase::PlayAttackCycle(engine::Animator* animator, bool isAttacking) {
  if (!animator) return;
  animator->SetBool("isAttacking", isAttacking);
  if (animator->HasParameter(kAttackStartTrigger)) animator->SetTrigger(kAttackStartTrigger);
}

void UnitBase::EndAttackCycle(engine::Animator* animator) {
  if (animator) animator->SetBool("isAttacking", false);
}

}  // namespace Gameplay
