#include "Scripts/EnemyScripts/EnemyController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/Gameplay/DamageFadeToWhite.h"
#include "Scripts/Gameplay/HealthBarScript.h"
#include "Scripts/Gameplay/ProjectileController.h"
#include "Scripts/Gameplay/TowerTarget.h"
#include "Scripts/Gameplay/UnitGrid.h"
#include "Scripts/Utilities/ItemPool.h"
#include "Scripts/Utilities/MathUtilities.h"
#include "Scripts/WarriorScripts/WarriorController.h"
#include "Scripts/WarriorScripts/WarriorsTowerController.h"
#include "Scripts/Gameplay/TargetCandidates.h"
#include "Scripts/Gameplay/UnitEffects.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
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

engine::JsonNode EnemyController::Stats() const {
  return Manager()->enemiesData[warriorID]["Stats"]["Difficulty_" +
                                                    std::to_string(Manager()->CurrentDifficultyLevel())];
}

void EnemyController::Awake() {
  UnitBase::Awake();

  GameObject& self = gameObject();
  warriorAnimator = self.GetComponent<engine::Animator>();
  navMeshAgentInst = self.GetComponent<engine::NavMeshAgent>();
  rigidBody = self.GetComponent<engine::Rigidbody2D>();
  DamageFadeToWhiteInst = self.GetComponentInChildren<Gameplay::DamageFadeToWhite>();

  GameManagerController* gm = Manager();
  if (!gm) {
    engine::Debug::LogError("EnemyController " + warriorID + " needs the game manager to read its statistics");
    return;
  }
  _healItemPool = gm->HealItemEnemyPool;
  _healerEffectPool = gm->HealerEffectEnemyPool;

  if (navMeshAgentInst) {
    navMeshAgentInst->SetUpdateRotation(false);
    navMeshAgentInst->SetUpdateUpAxis(false);
  }
  _healthBarScript = self.GetComponentInChildren<Gameplay::HealthBarScript>(true);
  _warriorType = gm->GetEnemyType(warriorID);

  const Vector3 size = Utilities::MathUtilities::GetObjectSize(&self);
  ThisEnemySize = {size.x, (isBoss ? -0.2f : -1.0f) * size.y, 0};

  const engine::JsonNode stats = Stats();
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
  GameManagerController* gm = Manager();
  if (!gm) return;
  if (gm->isGamePaused) {
    if (navMeshAgentInst) navMeshAgentInst->speed = 0;
    return;
  }
  if (navMeshAgentInst) navMeshAgentInst->speed = moveSpeed;
  if (IsDead) return;

  FindNearestEnemy();
  GameObject* target = EnemyTarget.get();
  const float distance = target ? GetTargetDistance(target) : kNoDistance;
  const bool canSteer = navMeshAgentInst && navMeshAgentInst->isActiveAndEnabled();

  if (!isBoss) {
    if (!target) {
      isAttacking = false;
    } else if (distance > attackRange) {
      if (canSteer) navMeshAgentInst->SetDestination(target->transform().position());
      isAttacking = false;
    } else {
      if (canSteer) navMeshAgentInst->SetDestination(transform().position());
      isAttacking = true;
    }
  } else {
    // A standing boss (isMoving off) fights whatever comes in reach and
    // otherwise waits where it is.
    if (!target) {
      isAttacking = false;
    } else if (distance > attackRange) {
      if (isMoving && canSteer) {
        navMeshAgentInst->SetDestination(target->transform().position());
        isBossWalking = true;
      }
      isAttacking = false;
    } else {
      if (isMoving && canSteer) {
        navMeshAgentInst->SetDestination(transform().position());
        isBossWalking = false;
      }
      isAttacking = true;
    }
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
  const Gameplay::TargetCandidates& candidates = Gameplay::TargetCandidates::ThisFrame(scene(), "Warrior", "Warrior_Base");
  float distance = kNoDistance;
  GameObject* nearest = GetNearestTarget(candidates.grid, distance);
  // Something cleared this frame after the index was built: ask the scene again.
  if (nearest && nearest->destroyPending()) {
    std::vector<GameObject*> fresh = scene().FindGameObjectsWithTag("Warrior");
    if (GameObject* tower = scene().FindWithTag("Warrior_Base")) fresh.push_back(tower);
    nearest = GetNearestTarget(fresh, distance);
  }
  if (nearest && distance <= 5 * attackRange) {
    EnemyTarget = nearest;
  } else {
    // The tower is accepted at any distance.
    GameObject* tower = candidates.last;
    EnemyTarget = tower && !tower->destroyPending() ? tower : nullptr;
  }
}

void EnemyController::AttackEnemy() {
  const double now = engine::Time::time();
  if (!(now > lastAttackTime + attackCooldown)) return;
  // Taken before the checks: a refused attack still waits out the cooldown.
  lastAttackTime = now;
  GameObject* target = EnemyTarget.get();
  if (!target || IsDead) return;
  bool alive = false;
  if (auto* warrior = target->GetComponent<WarriorScripts::WarriorController>()) {
    alive = !warrior->IsDead;
  } else if (auto* tower = target->GetComponent<Gameplay::TowerTarget>()) {
    alive = !tower->IsTowerDead();
  }
  if (!alive) return;
  PlayAttackCycle(warriorAnimator, isAttacking);
  EnemyAttacked = EnemyTarget;
  Invoke("StopAttacking", 0.9f * attackCooldown);
}

void EnemyController::HealWarriors() {
  if (!CooldownOver(lastAttackTime, attackCooldown)) return;
  if (!EnemyTarget || IsDead) return;
  PlayAttackCycle(warriorAnimator, isAttacking);
  Invoke("StopAttacking", 0.9f * attackCooldown);
}

void EnemyController::StopAttacking() {
  isAttacking = false;
  EndAttackCycle(warriorAnimator);
}

void EnemyController::DoAttack() {
  if (projectileSpawnPoint) {
    SpawnProjectile();
  } else {
    CallDamageToEnemy();
  }
  PlayAttackSound();
}

void EnemyController::CallDamageToEnemy() {
  GameObject* target = EnemyAttacked.get();
  if (!target) return;
  if (auto* warrior = target->GetComponent<WarriorScripts::WarriorController>()) {
    warrior->Damage(attackDamage);
  } else if (auto* tower = target->GetComponent<WarriorScripts::WarriorsTowerController>()) {
    tower->Damage(attackDamage);
  }
}

void EnemyController::SpawnProjectile() {
  GameObject* target = EnemyAttacked.get();
  GameManagerController* gm = Manager();
  if (!target || !gm) return;
  std::optional<float> areaRadius;
  if (gm->GetEnemyType(warriorID) == WarriorType::AreaDamage) areaRadius = Stats()["areaRange"].AsFloat();

  const std::string path = "Prefabs/Projectiles/" + warriorID + "_projectile";
  const engine::ObjectTemplate* tpl = engine::Resources::LoadTemplate(path);
  if (!tpl) {
    engine::Debug::LogWarning("Missing object template " + path);
    return;
  }
  engine::Transform& spawn = projectileSpawnPoint->transform();
  GameObject* projectile = scene().Instantiate(*tpl, &spawn);
  projectile->transform().SetPosition(spawn.position());
  if (auto* controller = projectile->GetComponent<Gameplay::ProjectileController>()) {
    const float speed = gm->enemiesData[warriorID]["ProjectileSpeed"].AsFloat();
    controller->SetTarget(&target->transform(), speed, attackDamage, areaRadius);
  }
}

void EnemyController::DoHealWarriors() {
  if (_healerEffectPool) {
    if (auto* effect = _healerEffectPool->GetFreeInstance<engine::Transform>(true)) {
      Gameplay::UnitEffects::Play(*effect, HealItemSpawnPoint ? HealItemSpawnPoint->position() : transform().position());
    }
  }
  // Bosses are tagged otherwise and never healed.
  for (GameObject* other : scene().FindGameObjectsWithTag("Enemy")) {
    auto* enemy = other->GetComponent<EnemyController>();
    if (enemy && !enemy->IsDead && GetTargetDistance(other) <= attackRange) enemy->Heal(_healingPoints);
  }
}

void EnemyController::Heal(float amount) {
  currentHealth = std::clamp(currentHealth + amount, 0.0f, maxHealth);
  UpdateHealthBar();
  if (_healItemPool) {
    if (auto* effect = _healItemPool->GetFreeInstance<engine::Transform>(true)) Gameplay::UnitEffects::Play(*effect, transform().position());
  }
}

void EnemyController::Damage(float damage) {
  currentHealth -= damage;
  if (currentHealth < 0) currentHealth = 0;
  Gameplay::UnitEffects::Spawn(gameObject(), "Prefabs/Effects/DamageEffect", -0.25f * ThisEnemySize.y);
  GameManagerController* gm = Manager();
  if (isBoss && gm) {
    // The whole hit pays, also beyond the health that was left and on the killing blow.
    // Rounded up; a rate such as 0.3 read as a float makes whole products come
    // out a hair above the whole number, which must not round up a whole extra food.
    const double product = static_cast<double>(gm->enemiesData[warriorID]["FoodPer_1_HP"].AsFloat()) * damage;
    const int food = static_cast<int>(std::ceil(product - 1e-5 * std::max(1.0, std::fabs(product))));
    gm->CollectFood(food, transform().position());
  }
  UpdateHealthBar();
  if (currentHealth <= 0) {
    Die();
  } else if (DamageFadeToWhiteInst) {
    DamageFadeToWhiteInst->StartFading();
  }
}

void EnemyController::UpdateHealthBar() {
  if (_healthBarScript && maxHealth > 0) _healthBarScript->UpdateValue(currentHealth / maxHealth);
}

void EnemyController::Die() {
  if (IsDead) return;
  IsDead = true;
  Gameplay::UnitEffects::Spawn(gameObject(), "Prefabs/Effects/DieEffect", -0.25f * ThisEnemySize.y);
  GameManagerController* gm = Manager();
  const Vector3 position = transform().position();
  if (gm) {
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
      if (!self) return;
    } else {
      const engine::JsonNode data = gm->enemiesData[warriorID];
      gm->CollectFood(data["FoodPerKill"].AsInt(), position);
      // Our choice: ordinary kills also pay their coin value into the battle's coins.
      gm->CollectGameplayCoins(data["CoinsPerKill"].AsInt(), position);
    }
  }
  PlayDieSound();
  scene().Destroy(&gameObject());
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
