#include "Scripts/Gameplay/UnitBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

float UnitBase::PlanarSquare(Vector3 a, Vector3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

float UnitBase::PlanarDistance(Vector3 a, Vector3 b) { return std::sqrt(PlanarSquare(a, b)); }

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
    // Every warrior measures its target each frame: the points sit on the
    // stack, and the square root is taken once, of the smallest square (the
    // root is monotonic and correctly rounded, so the result is the same as
    // the smallest of the roots).
    constexpr std::size_t kOnStack = 16;
    const std::size_t count = unit->_cornerTransforms.size();
    Vector3 stack[kOnStack];
    std::vector<Vector3> heap;
    Vector3* theirs = stack;
    if (count > kOnStack) {
      heap.resize(count);
      theirs = heap.data();
    }
    for (std::size_t i = 0; i < count; ++i) theirs[i] = unit->_cornerTransforms[i]->position();
    float smallestSquare = std::numeric_limits<float>::infinity();
    for (const engine::Transform* mine : _cornerTransforms) {
      const Vector3 p = mine->position();
      for (std::size_t i = 0; i < count; ++i) smallestSquare = std::min(smallestSquare, PlanarSquare(p, theirs[i]));
    }
    return smallestSquare < std::numeric_limits<float>::infinity() ? std::sqrt(smallestSquare) : kNoDistance;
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
