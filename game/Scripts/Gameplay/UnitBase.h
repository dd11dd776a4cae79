#pragma once

#include <cfloat>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace Audio {
class PlayAudioClip;
}

namespace Gameplay {

class UnitGrid;

// The base of every fighting unit (WarriorController, EnemyController).
//
// When it is created it traces the unit's drawn outline with ten world
// points, kept as children of a "WorldPoints" object under the unit so they
// move, scale and mirror with it. Distances between units are the smallest
// distance between any point of the one and any point of the other; a unit
// seeking a target measures from its own pivot to the target's points; the
// player's tower (see TowerTarget) is always measured at its pivot. All
// distances lie in the battlefield's x-y plane.
class UnitBase : public engine::Component {
 public:
  // "No distance": no target, no points, or a dead target.
  static constexpr float kNoDistance = FLT_MAX;
  // The animator trigger that restarts a unit's attack clip.
  static constexpr const char* kAttackStartTrigger = "attackStart";

  const char* typeName() const override { return "UnitBase"; }

  // Set by the subclass when the unit dies; a dead unit is never a target.
  bool IsDead = false;
  // The world points, in outline order (see MathUtilities::GetBoundsWorldPositions).
  std::vector<engine::Transform*> _cornerTransforms;
  // May be absent; then the unit plays no attack or death sound.
  Audio::PlayAudioClip* AttackPlayAudioClip = nullptr;
  Audio::PlayAudioClip* DiePlayAudioClip = nullptr;

  // The creation handler: builds the world points from the renderers present
  // now (they are never rebuilt) and takes the attack sound. Subclasses
  // override it and call this first.
  void Awake() override;

  // The candidate nearest to this unit's pivot, or null; shortestDistance gets
  // its distance or kNoDistance. Dead units and a fallen tower are skipped,
  // objects that are neither unit nor tower are ignored, and a tie keeps the
  // earlier candidate.
  engine::GameObject* GetNearestTarget(std::span<engine::GameObject* const> candidates,
                                       float& shortestDistance) const;
  // The same choice through an index built this frame over the same list.
  engine::GameObject* GetNearestTarget(const UnitGrid& candidates, float& shortestDistance) const;

  // Outline to outline for a living unit, pivot to pivot for a standing tower,
  // kNoDistance otherwise (also for a null target, or when either unit has no points).
  float GetTargetDistance(const engine::GameObject* target) const;

  // Called on the hit frame and on death; nothing when the clip component is absent.
  void PlayAttackSound() const;
  void PlayDieSound() const;

  // The plain scan behind GetNearestTarget, from any pivot. The index must
  // give exactly its answer.
  static engine::GameObject* NearestByScan(engine::Vector3 pivot, std::span<engine::GameObject* const> candidates,
                                           float& shortestDistance);
  // Distance in the x-y plane; the one formula the scan and the index share,
  // so both round every distance alike and agree on ties.
  static float PlanarDistance(engine::Vector3 a, engine::Vector3 b);

  // Where the audio side plugs in (its manager sets these when it starts):
  // how a unit finds the first PlayAudioClip on its own object at creation,
  // and how a clip component is played queued under the manager's cap.
  // Unset, AttackPlayAudioClip keeps what the template gave and nothing plays.
  struct SoundHooks {
    std::function<Audio::PlayAudioClip*(engine::GameObject& unit)> findClip;
    std::function<void(Audio::PlayAudioClip& clip)> playQueued;
  };
  static inline SoundHooks soundHooks;

 protected:
  // The attack cycle both kinds of unit share: an attack may start once the
  // cooldown since the previous one has passed (the start time is taken then);
  // its clip plays from the beginning so each start gives one hit event.
  static bool CooldownOver(double& lastAttackTime, float cooldown);
  static void PlayAttackCycle(engine::Animator* animator, bool isAttacking);
  static void EndAttackCycle(engine::Animator* animator);

 private:
  void PlayQueued(Audio::PlayAudioClip* clip) const;
};

}  // namespace Gameplay
