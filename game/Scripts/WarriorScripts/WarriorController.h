#pragma once

#include <string>

#include "Scripts/GameManager/GameTypes.h"
#include "Scripts/Gameplay/UnitBase.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace Gameplay {
class DamageFadeToWhite;
class HealthBarScript;
}  // namespace Gameplay

namespace Utilities {
class ItemPool;
}

namespace WarriorScripts {

// One of the player's fighting units, made by a deck slot from the template
// "Prefabs/Warriors/<warriorID>". Its statistics come from "JSON/warriorsData"
// raised by its card level. Every frame it picks the nearest enemy (or the
// boss), walks to it over the NavMesh and, once in reach, starts an attack;
// the attack animation calls DoAttack at its hit frame, which strikes directly
// or launches a projectile. A healer instead pauses every few seconds and its
// heal animation calls DoHealWarriors.
class WarriorController : public Gameplay::UnitBase {
 public:
  WarriorController();
  const char* typeName() const override { return "WarriorController"; }

  // --- Set on the template ----------------------------------------------------
  std::string warriorID;
  // Where projectiles start; without one the warrior strikes directly.
  engine::GameObject* projectileSpawnPoint = nullptr;
  // Where a healer's own healing effect plays.
  engine::Transform* HealItemSpawnPoint = nullptr;
  // Seconds a healer stands still at each healing turn (real time).
  float HealerAnimationTime = 0.5f;

  // --- Set at creation ----------------------------------------------------------
  // (drawn width, drawn height, 0); projectiles aim a quarter of the height up.
  engine::Vector3 WarriorSize{};
  // A healer during its healing pause.
  bool isStatic = false;

  int warriorLevel = 1;
  float maxHealth = 0, currentHealth = 0;
  float maxShield = 0, currentShield = 0;
  float attackDamage = 0;
  float attackRange = 0;
  float attackCooldown = 0;
  float moveSpeed = 0;
  bool isAttacking = false;
  double lastAttackTime = 0;  // game time of the last attack start

  engine::Animator* warriorAnimator = nullptr;
  engine::NavMeshAgent* navMeshAgentInst = nullptr;
  engine::Rigidbody2D* rigidBody = nullptr;
  // Handles: a target may be destroyed between frames.
  engine::Handle<engine::GameObject> EnemyTarget;
  engine::Handle<engine::GameObject> EnemyAttacked;
  Gameplay::DamageFadeToWhite* DamageFadeToWhiteInst = nullptr;

  // --- Engine ---------------------------------------------------------------------
  void Awake() override;
  void Update() override;

  // --- Called by enemies and projectiles --------------------------------------------
  void Damage(float damage);

  // --- Animation call-backs and the delayed call (also registered by name) ----------
  void DoAttack();
  void DoHealWarriors();
  void StopAttacking();

  // --- Used inside the behaviour; public so a healer can heal its neighbours ----------
  void Heal(float amount);
  void HealWarriors();
  void AttackEnemy();
  void FindNearestEnemy();
  void SpawnProjectile();
  void CallDamageToEnemy();
  void UpdateHealthBar();
  void Die();

  GameManager::WarriorType warriorType() const { return _warriorType; }
  float healingPoints() const { return _healingPoints; }
  float healerActTime() const { return _healerActTime; }
  float healerActInterval() const { return _healerActInterval; }
  Gameplay::HealthBarScript* healthBar() const { return _healthBarScript; }

  // The animation parameter raised with every attack start, so each start
  // plays the attack (or heal) clip once from its beginning.

 private:
  GameManager::WarriorType _warriorType = GameManager::WarriorType::Melee;
  float _healingPoints = 0;
  Utilities::ItemPool* _healItemPool = nullptr;
  Utilities::ItemPool* _healerEffectPool = nullptr;
  float _healerActTime = 0;
  float _healerActInterval = 2;
  Gameplay::HealthBarScript* _healthBarScript = nullptr;
};

}  // namespace WarriorScripts
