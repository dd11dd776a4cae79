#pragma once

#include <cfloat>
#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "Scripts/GameManager/GameTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/json/JsonNode.h"

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace Audio {
class PlayAudioClip;
}

namespace Utilities {
class ItemPool;
}

namespace Gameplay {

class DamageFadeToWhite;
class HealthBarScript;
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
//
// It also carries the fight both sides share (UnitBase.Fight.cpp): walking
// up to the target, the attack and heal cycle, the hit, projectiles, healing,
// taking damage and dying. WarriorController and EnemyController supply what
// differs: where their statistics come from, whom they aim at, whom a healer
// heals, and what a hit or a death pays.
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

  // --- Set on the template ----------------------------------------------------
  // The unit's id: its key in the data files and the name of its templates.
  std::string warriorID;
  // Where projectiles start; without one the unit strikes directly.
  engine::GameObject* projectileSpawnPoint = nullptr;
  // Where a healer's own healing effect plays.
  engine::Transform* HealItemSpawnPoint = nullptr;

  // --- Set at creation -----------------------------------------------------------
  float maxHealth = 0, currentHealth = 0;
  float maxShield = 0, currentShield = 0;
  // The damage one hit of this unit deals now: its attack, raised by the
  // enemies' rage in a battle that has gone on too long.
  virtual float HitDamage() const { return attackDamage; }
  float attackDamage = 0;  // not read for healers
  float attackRange = 0;   // compared with outline distances
  float attackCooldown = 0;
  float moveSpeed = 0;
  // The unit stands and attacks (or heals) this frame.
  bool isAttacking = false;
  double lastAttackTime = 0;  // game time of the last attack start

  engine::Animator* warriorAnimator = nullptr;
  engine::NavMeshAgent* navMeshAgentInst = nullptr;
  engine::Rigidbody2D* rigidBody = nullptr;
  // Handles: a target may be destroyed between frames. EnemyTarget is chosen
  // every frame; EnemyAttacked is fixed at the attack start and takes the hit.
  engine::Handle<engine::GameObject> EnemyTarget;
  engine::Handle<engine::GameObject> EnemyAttacked;
  DamageFadeToWhite* DamageFadeToWhiteInst = nullptr;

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

  // --- The fight ---------------------------------------------------------------------
  // Called by the other side's hits and projectiles.
  void Damage(float damage);
  // Called by a healer of the same side.
  void Heal(float amount);
  // Animation call-backs and the delayed call "StopAttacking".
  void DoAttack();
  void DoHealWarriors();
  void StopAttacking();
  // An attack (or heal) start, once the cooldown has passed.
  void AttackEnemy();
  void HealWarriors();
  void SpawnProjectile();
  void CallDamageToEnemy();
  void UpdateHealthBar();
  void Die();

  float healingPoints() const { return _healingPoints; }
  HealthBarScript* healthBar() const { return _healthBarScript; }

  // The plain scan behind GetNearestTarget, from any pivot. The index must
  // give exactly its answer.
  static engine::GameObject* NearestByScan(engine::Vector3 pivot, std::span<engine::GameObject* const> candidates,
                                           float& shortestDistance);
  // Distance in the x-y plane; the one formula the scan and the index share,
  // so both round every distance alike and agree on ties.
  // Inline: the target grid measures every point it looks at.
  static float PlanarDistance(engine::Vector3 a, engine::Vector3 b) { return std::sqrt(PlanarSquare(a, b)); }
  // Its square, before the root.
  static float PlanarSquare(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
  }
  // The smallest PlanarDistance between a point of the one list and a point
  // of the other, or kNoDistance when there is none.
  static float SmallestPointDistance(std::span<engine::Transform* const> mine,
                                     std::span<engine::Transform* const> theirs);

 protected:
  // What a subclass tells the shared fight (a bare UnitBase, as the
  // geometry tests use it, has no data and no side).
  // Its record in the data files: "JSON/warriorsData" or "JSON/enemiesData" → warriorID.
  virtual engine::JsonNode UnitData() const { return {}; }
  // Its statistics at the level it fights at (for "areaRange").
  virtual engine::JsonNode UnitStats() const { return {}; }
  // Its type as the data files give it now.
  virtual GameManager::WarriorType ReadUnitType() const { return _warriorType; }
  // The tag of its own side: whom a healer heals.
  virtual const char* OwnSideTag() const { return nullptr; }
  // Whether the target may be attacked at an attack start (it exists).
  virtual bool MayAttack(engine::GameObject& target) const;
  // Lands a direct hit on the attacked object when it is not a unit.
  virtual void HitOther(engine::GameObject& target);
  // How far above the pivot hit and death effects show.
  virtual float HitHeight() const { return 0; }
  // After a hit's damage effect, before the health bar shows it.
  virtual void OnDamaged(float damage);
  // After the death effect; false when the unit is already gone.
  virtual bool OnDying();
  // Whether a healer plays its attack sound with each heal.
  virtual bool HealPlaysSound() const { return false; }

  // The parts of the creation handler both sides share: the components on
  // the unit's object and the navigation agent set up for 2D.
  void TakeUnitComponents();
  // The start of every frame update: false while the game is paused (the
  // unit stands) or once the unit is dead.
  bool ReadyToAct();
  // Chooses EnemyTarget among the living objects tagged unitTag, nearest
  // first within five attack ranges, else the object tagged lastTag; returns
  // whether one was found.
  bool FindNearestTarget(const char* unitTag, const char* lastTag);
  // Where the target stands from this unit, and the walk that goes with it:
  // out of reach the unit heads for it, in reach it stops where it is.
  enum class Reach { NoTarget, Far, Near };
  // steer only when the navigation agent is there (see CanSteer).
  Reach Approach(engine::GameObject* target, float distance, bool steer);
  bool CanSteer() const;

  // The attack cycle both kinds of unit share: an attack may start once the
  // cooldown since the previous one has passed (the start time is taken then);
  // its clip plays from the beginning so each start gives one hit event.
  static bool CooldownOver(double& lastAttackTime, float cooldown);
  static void PlayAttackCycle(engine::Animator* animator, bool isAttacking);
  static void EndAttackCycle(engine::Animator* animator);

  GameManager::WarriorType _warriorType = GameManager::WarriorType::Melee;
  float _healingPoints = 0;
  Utilities::ItemPool* _healItemPool = nullptr;
  Utilities::ItemPool* _healerEffectPool = nullptr;
  HealthBarScript* _healthBarScript = nullptr;

 private:
  void PlayQueued(Audio::PlayAudioClip* clip) const;
};

}  // namespace Gameplay
