/*
 * Builds a player unit's statistics once and then drives it frame by frame. Awake reads the unit's
 * data record through the game manager and adds the growth for its card level; Update depends on
 * those values to choose a target, walk and attack. Targeting, approach, attacks and healing
 * itself run through the shared unit base. A healer follows the same walking path, but its actions
 * hang on a countdown and a pause flag instead of on reach.
 */
#include "Scripts/WarriorScripts/WarriorController.h"

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/Utilities/MathUtilities.h"
#include "Scripts/Utilities/StringUtilities.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/Tween.h"

namespace WarriorScripts {

using engine::GameObject;
using engine::Vector3;
using GameManager::GameManagerController;
using GameManager::WarriorType;

namespace {

GameManagerController* Manager() { return GameManagerController::instance; }

}  // namespace

WarriorController::WarriorController() {
  RegisterOperation("DoAttack", [this] { DoAttack(); });
  RegisterOperation("DoHealWarriors", [this] { DoHealWarriors(); });
  RegisterOperation("StopAttacking", [this] { StopAttacking(); });
}

// Needs a live game manager; Awake reaches it only after its own null check.
engine::JsonNode WarriorController::UnitData() const { return Manager()->warriorsData[warriorID]; }
engine::JsonNode WarriorController::UnitStats() const { return UnitData()["Stats"]; }
WarriorType WarriorController::ReadUnitType() const { return Manager()->GetWarriorType(warriorID); }

void WarriorController::Awake() {
  UnitBase::Awake();
  TakeUnitComponents();

  // Without the manager Awake stops here, so the statistics keep their defaults and the health bar
  // is not refreshed.
  GameManagerController* gm = Manager();
  if (!gm) {
    engine::Debug::LogError("WarriorController " + warriorID + " needs the game manager to read its statistics");
    return;
  }
  _warriorType = ReadUnitType();
  _healItemPool = gm->HealItemPool;
  _healerEffectPool = gm->HealerEffectPool;

  const Vector3 size = Utilities::MathUtilities::GetObjectSize(&gameObject());
  WarriorSize = {size.x, size.y, 0};

  warriorLevel = GameManagerController::GetWarriorLevel(warriorID);

  const engine::JsonNode data = UnitData();
  const engine::JsonNode stats = data["Stats"];
  // Level 1 adds nothing: with a base health of 100 and a step of 20, level 4 gives 100 + 20 * 3 =
  // 160.
  const int steps = warriorLevel - 1;
  maxHealth = stats["maxHealth"].AsFloat() + static_cast<float>(data["UpgradeHealthStep"].AsInt() * steps);
  currentHealth = maxHealth;
  maxShield = currentShield = 0;
  if (_warriorType == WarriorType::Healer) {
    _healingPoints = stats["healingPoints"].AsFloat() + static_cast<float>(data["UpgradeHealingStep"].AsInt() * steps);
    engine::Debug::Log("warrior _healingPoints : " + Utilities::StringUtilities::floatToString(_healingPoints));
  } else {
    attackDamage = stats["attackDamage"].AsFloat() + static_cast<float>(data["UpgradeDamageStep"].AsInt() * steps);
  }
  attackRange = stats["attackRange"].AsFloat();
  attackCooldown = stats["attackCooldown"].AsFloat();
  moveSpeed = stats["moveSpeed"].AsFloat();
  if (navMeshAgentInst) navMeshAgentInst->speed = moveSpeed;
  if (_warriorType == WarriorType::Healer) {
    // The countdown starts full, so the first healing turn comes one whole interval after acting
    // begins.
    _healerActTime = _healerActInterval = stats["healingInterval"].AsFloat();
  }

  UpdateHealthBar();
}

void WarriorController::Update() {
  if (!ReadyToAct()) return;

  FindNearestEnemy();
  // Written each acting frame, so clearing isStatic is enough to make a paused healer walk again.
  if (navMeshAgentInst) navMeshAgentInst->speed = isStatic ? 0 : moveSpeed;

  // A healer walks with the others but attacks nobody: it acts on its own timer below.
  const bool healer = _warriorType == WarriorType::Healer;
  GameObject* target = EnemyTarget.get();
  const float distance = target ? GetTargetDistance(target) : kNoDistance;
  // Any result but Near drops the attack flag, a healer's included. Within reach a healer's flag
  // stays as it was, because only its healing turn raises it.
  if (Approach(target, distance, CanSteer()) != Reach::Near) {
    isAttacking = false;
  } else if (!healer) {
    isAttacking = true;
  }

  if (isAttacking && !healer) AttackEnemy();

  // Every warrior counts the healing timer down; only a healer acts on it.
  _healerActTime -= engine::Time::deltaTime();
  if (_healerActTime < 0 && healer) {
    isAttacking = true;
    isStatic = true;
    // The pause is added to the interval: 2 and 0.5 restart the countdown at 2.5. It is set, not
    // added to, so the overshoot below zero is dropped.
    _healerActTime = _healerActInterval + HealerAnimationTime;
    // The warrior may be gone before the delayed call runs, so the call holds a handle and checks
    // it instead of using a raw pointer.
    engine::Handle<WarriorController> self(this);
    engine::Tween::DelayedCall(
        HealerAnimationTime,
        [self] {
          if (WarriorController* w = self.get()) {
            engine::Debug::Log("Walk again");
            w->isStatic = false;
          }
        },
        &gameObject());
    HealWarriors();
  }
}

void WarriorController::FindNearestEnemy() { FindNearestTarget("Enemy", "Enemy_Boss"); }

}  // namespace WarriorScripts
