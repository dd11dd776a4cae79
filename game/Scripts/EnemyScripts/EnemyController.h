#pragma once

#include <string>

#include "Scripts/Gameplay/UnitBase.h"
#include "engine/core/Math.h"
#include "engine/json/JsonNode.h"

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
  float HitDamage() const override;
  EnemyController();
  const char* typeName() const override { return "EnemyController"; }

  // --- Set on the template ----------------------------------------------------
  // warriorID, projectileSpawnPoint and HealItemSpawnPoint live on the unit base.
  bool isBoss = false;

  // --- Set at creation ----------------------------------------------------------
  // (drawn width, -drawn height, 0); a boss keeps a fifth of its height, so
  // hits and projectiles land low on its big body.
  engine::Vector3 ThisEnemySize{};
  // A boss's walking is enabled.
  bool isMoving = false;
  // A boss is walking (the animation parameter "isWalking").
  bool isBossWalking = false;

  // --- Engine ---------------------------------------------------------------------
  void Awake() override;
  void Update() override;

  // --- Called by the spawner's boss routine -----------------------------------------------
  void BossEnter();
  void BossStopPointReached();
  void ActivateBossMovement();
  // The delayed call "DeactivateMovement", half a second after the stop point.
  void DeactivateMovement();

  // Chooses EnemyTarget: the nearest warrior within five attack ranges,
  // else the tower; with neither, no target.
  void FindNearestEnemy();

 protected:
  engine::JsonNode UnitData() const override;
  engine::JsonNode UnitStats() const override;
  GameManager::WarriorType ReadUnitType() const override;
  const char* OwnSideTag() const override { return "Enemy"; }
  // Only a standing warrior or tower is attacked.
  bool MayAttack(engine::GameObject& target) const override;
  // The tower takes the enemy's direct hits.
  void HitOther(engine::GameObject& target) override;
  float HitHeight() const override { return -0.25f * ThisEnemySize.y; }
  // The boss pays food for every hit.
  void OnDamaged(float damage) override;
  // A kill pays; the boss's death wins the battle.
  bool OnDying() override;
};

}  // namespace EnemyScripts
