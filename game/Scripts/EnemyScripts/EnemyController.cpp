#include "Scripts/EnemyScripts/EnemyController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/Gameplay/TowerTarget.h"
#include "Scripts/Utilities/MathUtilities.h"
#include "Scripts/WarriorScripts/WarriorController.h"
#include "Scripts/WarriorScripts/WarriorsTowerController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Resources.h"

namespace EnemyScripts {

using engine::GameObject;
using engine::Vector3;
using GameManager::GameManagerController;
using GameManager::WarriorType;

namespace {

GameManagerController* Manager() { return GameManagerController::instance; }

}  // namespace

EnemyController::EnemyController() {
  RegisterOperation("DoAttack", [this] { DoAttack(); });
  RegisterOperation("DoHealWarriors", [this] { DoHealWarriors(); });
  RegisterOperation("StopAttacking", [this] { StopAttacking(); });
  RegisterOperation("DeactivateMovement", [this] { DeactivateMovement(); });
}

engine::JsonNode EnemyController::UnitData() const { return Manager()->enemiesData[warriorID]; }

// "JSON/enemiesData" → warriorID → "Stats" → "Difficulty_" + current level.
engine::JsonNode EnemyController::UnitStats() const {
  return UnitData()["Stats"]["Difficulty_" + std::to_string(Manager()->CurrentDifficultyLevel())];
}

WarriorType EnemyController::ReadUnitType() const { return Manager()->GetEnemyType(warriorID); }

void EnemyController::Awake() {
  UnitBase::Awake();
  TakeUnitComponents();

  GameManagerController* gm = Manager();
  if (!gm) {
    engine::Debug::LogError("EnemyController " + warriorID + " needs the game manager to read its statistics");
    return;
  }
  _healItemPool = gm->HealItemEnemyPool;
  _healerEffectPool = gm->HealerEffectEnemyPool;
  _warriorType = ReadUnitType();

  const Vector3 size = Utilities::MathUtilities::GetObjectSize(&gameObject());
  ThisEnemySize = {size.x, (isBoss ? -0.2f : -1.0f) * size.y, 0};

  const engine::JsonNode stats = UnitStats();
  maxHealth = currentHealth = stats["maxHealth"].AsFloat();
  maxShield = currentShield = 0;
  if (_warriorType == WarriorType::Healer) {
    _healingPoints = stats["healingPoints"].AsFloat();
  } else {
    attackDamage = stats["attackDamage"].AsFloat();
  }
  attackRange = stats["attackRange"].AsFloat();
  attackCooldown = stats["attackCooldown"].AsFloat();
  moveSpeed = stats["moveSpeed"].AsFloat();
  if (navMeshAgentInst) navMeshAgentInst->speed = moveSpeed;

  UpdateHealthBar();
}

void EnemyController::Update() {
  if (!ReadyToAct()) return;

  FindNearestEnemy();
  GameObject* target = EnemyTarget.get();
  const float distance = target ? GetTargetDistance(target) : kNoDistance;

  if (!isBoss) {
    isAttacking = Approach(target, distance, CanSteer()) == Reach::Near;
  } else {
    // A standing boss (isMoving off) fights whatever comes in reach and
    // otherwise waits where it is.
    const bool steer = isMoving && CanSteer();
    const Reach reach = Approach(target, distance, steer);
    if (steer && reach != Reach::NoTarget) isBossWalking = reach == Reach::Far;
    isAttacking = reach == Reach::Near;
    if (warriorAnimator) warriorAnimator->SetBool("isWalking", isBossWalking);
  }

  if (isAttacking) {
    if (_warriorType == WarriorType::Healer) {
      HealWarriors();
    } else {
      AttackEnemy();
    }
  }
}

void EnemyController::FindNearestEnemy() {
  if (!FindNearestTarget("Warrior", "Warrior_Base")) EnemyTarget = nullptr;
}

bool EnemyController::MayAttack(GameObject& target) const {
  if (auto* warrior = target.GetComponent<WarriorScripts::WarriorController>()) return !warrior->IsDead;
  if (auto* tower = target.GetComponent<Gameplay::TowerTarget>()) return !tower->IsTowerDead();
  return false;
}

void EnemyController::HitOther(GameObject& target) {
  if (auto* tower = target.GetComponent<WarriorScripts::WarriorsTowerController>()) tower->Damage(HitDamage());
}

float EnemyController::HitDamage() const {
  const GameManagerController* gm = GameManagerController::instance;
  return gm ? attackDamage * gm->EnemyRageFactor() : attackDamage;
}

void EnemyController::OnDamaged(float damage) {
  GameManagerController* gm = Manager();
  if (!isBoss || !gm) return;
  // The whole hit pays, also beyond the health that was left and on the killing blow.
  // Rounded up; a rate such as 0.3 read as a float makes whole products come
  // out a hair above the whole number, which must not round up a whole extra food.
  const double product = static_cast<double>(UnitData()["FoodPer_1_HP"].AsFloat()) * damage;
  const int food = static_cast<int>(std::ceil(product - 1e-5 * std::max(1.0, std::fabs(product))));
  gm->CollectFood(food, transform().position());
}

bool EnemyController::OnDying() {
  GameManagerController* gm = Manager();
  if (!gm) return true;
  const Vector3 position = transform().position();
  if (gm->GiveGemsOnDrop()) {
    if (const engine::ObjectTemplate* tpl = engine::Resources::LoadTemplate("Prefabs/Effects/GemsDropped")) {
      scene().Destroy(scene().Instantiate(*tpl, position), 2.0f);
    } else {
      engine::Debug::LogWarning("Missing object template Prefabs/Effects/GemsDropped");
    }
  }
  if (isBoss) {
    // Winning clears the battlefield; outside a frame that removes this enemy at once.
    engine::Handle<EnemyController> self(this);
    gm->WinGame();
    return static_cast<bool>(self);
  }
  const engine::JsonNode data = UnitData();
  gm->CollectFood(data["FoodPerKill"].AsInt(), position);
  Audio::AudioManager::PlayQueuedAudioClip("FoodCollect");
  // Our choice: ordinary kills also pay their coin value into the battle's coins.
  gm->CollectGameplayCoins(data["CoinsPerKill"].AsInt(), position);
  return true;
}

// The boss walks in to its stop point and, once released, into the fight.
void EnemyController::BossEnter() {
  if (navMeshAgentInst) {
    navMeshAgentInst->SetEnabled(true);
    navMeshAgentInst->speed = moveSpeed;
  }
  if (rigidBody) rigidBody->SetKinematic(false);
  isMoving = true;
}

void EnemyController::ActivateBossMovement() { BossEnter(); }

// The frame update keeps the speed up, so the boss may walk on for the half
// second until DeactivateMovement.
void EnemyController::BossStopPointReached() {
  if (navMeshAgentInst) navMeshAgentInst->speed = 0;
  isBossWalking = false;
  Invoke("DeactivateMovement", 0.5f);
}

void EnemyController::DeactivateMovement() {
  if (navMeshAgentInst) navMeshAgentInst->SetEnabled(false);
  if (rigidBody) rigidBody->SetKinematic(true);
  isMoving = false;
  isBossWalking = false;
}

}  // namespace EnemyScripts
