#pragma once

#include <string>

#include "Scripts/GameManager/GameTypes.h"
#include "Scripts/Gameplay/UnitBase.h"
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

namespace Gameplay {
class DamageFadeToWhite;
class HealthBarScript;
}  // namespace Gameplay

namespace Utilities {
class ItemPool;
}

namespace EnemyScripts {

// One enemy of a wave, or the world's boss (isBoss), made by the spawner from
// "Prefabs/Enemies/World_{w}/{id}". Its statistics come from "JSON/enemiesData"
// at the current difficulty level. Every frame it picks the nearest warrior
// (or, with none nearby, the player's tower), walks to it and, once in reach,
// starts an attack; the attack animation calls DoAttack at its hit frame (a
// healer's calls DoHealWarriors). A kill pays food, battle coins and perhaps
// a gem award; the boss pays food for every hit instead and its death wins
// the battle.
//
// The boss walks in to its stop point (BossEnter), stands there
// (BossStopPointReached, then DeactivateMovement half a second later) while
// the waves run, and fights once the spawner releases it (ActivateBossMovement).
class EnemyController : public Gameplay::UnitBase {
 public:
  EnemyController();
  const char* typeName() const override { return "EnemyController"; }

  // --- Set on the template ----------------------------------------------------
  std::string warriorID;
  bool isBoss = false;
  // Where projectiles start; without one the enemy strikes directly.
  engine::GameObject* projectileSpawnPoint = nullptr;
  // Where a healer's own healing effect plays.
  engine::Transform* HealItemSpawnPoint = nullptr;

  // --- Set at creation ----------------------------------------------------------
  // (drawn width, -drawn height, 0); a boss keeps a fifth of its height, so
  // hits and projectiles land low on its big body.
  engine::Vector3 ThisEnemySize{};

  float maxHealth = 0, currentHealth = 0;
  float maxShield = 0, currentShield = 0;
  float attackDamage = 0;
  float attackRange = 0;
  float attackCooldown = 0;
  float moveSpeed = 0;
  bool isAttacking = false;
  // A boss's walking is enabled.
  bool isMoving = false;
  // A boss is walking (the animation parameter "isWalking").
  bool isBossWalking = false;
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

  // --- Called by warriors and projectiles -----------------------------------------------
  void Damage(float damage);

  // --- Called by the spawner's boss routine -----------------------------------------------
  void BossEnter();
  void BossStopPointReached();
  void ActivateBossMovement();

  // --- Animation call-backs and delayed calls (also registered by name) ----------------
  void DoAttack();
  void DoHealWarriors();
  void StopAttacking();
  void DeactivateMovement();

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
  Gameplay::HealthBarScript* healthBar() const { return _healthBarScript; }

  // The animation parameter raised with every attack start, so each start
  // plays the attack (or heal) clip once from its beginning.

 private:
  // "JSON/enemiesData" → warriorID → "Stats" → "Difficulty_" + current level.
  engine::JsonNode Stats() const;

  GameManager::WarriorType _warriorType = GameManager::WarriorType::Melee;
  float _healingPoints = 0;
  Utilities::ItemPool* _healItemPool = nullptr;
  Utilities::ItemPool* _healerEffectPool = nullptr;
  Gameplay::HealthBarScript* _healthBarScript = nullptr;
};

}  // namespace EnemyScripts
