#pragma once

#include <string>

#include "Scripts/Gameplay/UnitBase.h"
#include "engine/core/Math.h"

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
  // warriorID, projectileSpawnPoint and HealItemSpawnPoint live on the unit base.
  // Seconds a healer stands still at each healing turn (real time).
  float HealerAnimationTime = 0.5f;

  // --- Set at creation ----------------------------------------------------------
  // (drawn width, drawn height, 0); projectiles aim a quarter of the height up.
  engine::Vector3 WarriorSize{};
  // A healer during its healing pause.
  bool isStatic = false;
  int warriorLevel = 1;

  // --- Engine ---------------------------------------------------------------------
  void Awake() override;
  void Update() override;

  // Chooses EnemyTarget: the nearest enemy within reach of five attack
  // ranges, else the boss; with neither the previous target is kept.
  void FindNearestEnemy();


 protected:
  engine::JsonNode UnitData() const override;
  engine::JsonNode UnitStats() const override;
  GameManager::WarriorType ReadUnitType() const override;
  const char* OwnSideTag() const override { return "Warrior"; }
  float HitHeight() const override { return 0.25f * WarriorSize.y; }
  bool HealPlaysSound() const override { return true; }

 private:
  float _healerActTime = 0;
  float _healerActInterval = 2;
};

}  // namespace WarriorScripts
