#include "Scripts/Gameplay/UnitBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

float UnitBase::SmallestPointDistance(std::span<engine::Transform* const> mine,
                                      std::span<engine::Transform* const> theirs) {
  // Every warrior measures its target each frame. The square root is taken
  // once, of the smallest square: the root is monotonic and correctly
  // rounded, so that is the smallest of the roots, bit for bit. A square that
  // is not a number is never the smallest, as with std::min.
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  float smallestSquare = kInfinity;
#if defined(__SSE2__)
  constexpr std::size_t kLanes = 4, kOnStack = 16;
  if (theirs.size() <= kOnStack) {
    // Their points four at a time, the gap after the last filled with points
    // at infinity (their squares are infinite or not a number, never smaller).
    alignas(16) float xs[kOnStack], ys[kOnStack];
    const std::size_t padded = (theirs.size() + kLanes - 1) / kLanes * kLanes;
    for (std::size_t i = 0; i < padded; ++i) {
      const Vector3 q = i < theirs.size() ? theirs[i]->position() : Vector3{kInfinity, 0, 0};
      xs[i] = q.x;
      ys[i] = q.y;
    }
    __m128 best = _mm_set1_ps(kInfinity);
    for (const engine::Transform* point : mine) {
      const Vector3 p = point->position();
      const __m128 px = _mm_set1_ps(p.x), py = _mm_set1_ps(p.y);
      for (std::size_t i = 0; i < padded; i += kLanes) {
        const __m128 dx = _mm_sub_ps(px, _mm_load_ps(xs + i));
        const __m128 dy = _mm_sub_ps(py, _mm_load_ps(ys + i));
        // Takes the second operand when the first is not a number: best stays.
        best = _mm_min_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), best);
      }
    }
    alignas(16) float lanes[kLanes];
    _mm_store_ps(lanes, best);
    for (const float lane : lanes) smallestSquare = std::min(smallestSquare, lane);
    return smallestSquare < kInfinity ? std::sqrt(smallestSquare) : kNoDistance;
  }
#endif
  std::vector<Vector3> points;
  points.reserve(theirs.size());
  for (const engine::Transform* t : theirs) points.push_back(t->position());
  for (const engine::Transform* point : mine) {
    const Vector3 p = point->position();
    for (const Vector3& q : points) smallestSquare = std::min(smallestSquare, PlanarSquare(p, q));
  }
  return smallestSquare < kInfinity ? std::sqrt(smallestSquare) : kNoDistance;
}

float UnitBase::GetTargetDistance(const GameObject* target) const {
  if (!target) return kNoDistance;
  if (const UnitBase* unit = target->GetComponent<UnitBase>(); unit && !unit->IsDead) {
    return SmallestPointDistance(_cornerTransforms, unit->_cornerTransforms);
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
