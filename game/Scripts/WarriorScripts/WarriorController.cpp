#include "Scripts/WarriorScripts/WarriorController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "Scripts/EnemyScripts/EnemyController.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/Gameplay/DamageFadeToWhite.h"
#include "Scripts/Gameplay/HealthBarScript.h"
#include "Scripts/Gameplay/ProjectileController.h"
#include "Scripts/Gameplay/UnitGrid.h"
#include "Scripts/Utilities/ItemPool.h"
#include "Scripts/Utilities/MathUtilities.h"
#include "Scripts/Utilities/StringUtilities.h"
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

void WarriorController::Awake() {
  UnitBase::Awake();

  GameObject& self = gameObject();
  warriorAnimator = self.GetComponent<engine::Animator>();
  navMeshAgentInst = self.GetComponent<engine::NavMeshAgent>();
  rigidBody = self.GetComponent<engine::Rigidbody2D>();
  DamageFadeToWhiteInst = self.GetComponentInChildren<Gameplay::DamageFadeToWhite>();
  _healthBarScript = self.GetComponentInChildren<Gameplay::HealthBarScript>(true);

  GameManagerController* gm = Manager();
  if (!gm) {
    engine::Debug::LogError("WarriorController " + warriorID + " needs the game manager to read its statistics");
    return;
  }
  _warriorType = gm->GetWarriorType(warriorID);
  _healItemPool = gm->HealItemPool;
  _healerEffectPool = gm->HealerEffectPool;

  if (navMeshAgentInst) {
    navMeshAgentInst->SetUpdateRotation(false);
    navMeshAgentInst->SetUpdateUpAxis(false);
  }

  const Vector3 size = Utilities::MathUtilities::GetObjectSize(&self);
  WarriorSize = {size.x, size.y, 0};

  warriorLevel = GameManagerController::GetWarriorLevel(warriorID);

  const engine::JsonNode data = gm->warriorsData[warriorID];
  const engine::JsonNode stats = data["Stats"];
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
    _healerActTime = _healerActInterval = stats["healingInterval"].AsFloat();
  }

  UpdateHealthBar();
}

void WarriorController::Update() {
  GameManagerController* gm = Manager();
  if (!gm) return;
  if (gm->isGamePaused) {
    if (navMeshAgentInst) navMeshAgentInst->speed = 0;
    return;
  }
  if (navMeshAgentInst) navMeshAgentInst->speed = moveSpeed;
  if (IsDead) return;

  FindNearestEnemy();
  if (navMeshAgentInst) navMeshAgentInst->speed = isStatic ? 0 : moveSpeed;

  const bool healer = _warriorType == WarriorType::Healer;
  if (GameObject* target = EnemyTarget.get()) {
    const float distance = GetTargetDistance(target);
    const bool canSteer = navMeshAgentInst && navMeshAgentInst->isActiveAndEnabled();
    if (distance > attackRange) {
      if (canSteer) navMeshAgentInst->SetDestination(target->transform().position());
      isAttacking = false;
    } else {
      if (canSteer) navMeshAgentInst->SetDestination(transform().position());
      if (!healer) isAttacking = true;
    }
  } else {
    isAttacking = false;
  }

  if (isAttacking && !healer) AttackEnemy();

  // Every warrior counts the healing timer down; only a healer acts on it.
  _healerActTime -= engine::Time::deltaTime();
  if (_healerActTime < 0 && healer) {
    isAttacking = true;
    isStatic = true;
    _healerActTime = _healerActInterval + HealerAnimationTime;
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

void WarriorController::FindNearestEnemy() {
  const Gameplay::TargetCandidates& candidates = Gameplay::TargetCandidates::ThisFrame(scene(), "Enemy", "Enemy_Boss");
  float distance = kNoDistance;
  GameObject* nearest = GetNearestTarget(candidates.grid, distance);
  // Something cleared this frame after the index was built: ask the scene again.
  if (nearest && nearest->destroyPending()) {
    std::vector<GameObject*> fresh = scene().FindGameObjectsWithTag("Enemy");
    if (GameObject* boss = scene().FindWithTag("Enemy_Boss")) fresh.push_back(boss);
    nearest = GetNearestTarget(fresh, distance);
  }
  if (nearest && distance <= 5 * attackRange) {
    EnemyTarget = nearest;
  } else if (candidates.last && !candidates.last->destroyPending()) {
    EnemyTarget = candidates.last;
  }
  // Otherwise the previous target is kept.
}

void WarriorController::AttackEnemy() {
  if (!CooldownOver(lastAttackTime, attackCooldown)) return;
  if (!EnemyTarget || IsDead) return;
  PlayAttackCycle(warriorAnimator, isAttacking);
  EnemyAttacked = EnemyTarget;
  Invoke("StopAttacking", 0.9f * attackCooldown);
}

void WarriorController::HealWarriors() {
  if (!CooldownOver(lastAttackTime, attackCooldown)) return;
  if (!EnemyTarget || IsDead) return;
  PlayAttackCycle(warriorAnimator, isAttacking);
  Invoke("StopAttacking", 0.9f * attackCooldown);
}

void WarriorController::StopAttacking() {
  isAttacking = false;
  EndAttackCycle(warriorAnimator);
}

void WarriorController::DoAttack() {
  if (projectileSpawnPoint) {
    SpawnProjectile();
  } else {
    CallDamageToEnemy();
  }
  PlayAttackSound();
}

void WarriorController::CallDamageToEnemy() {
  GameObject* target = EnemyAttacked.get();
  if (!target) return;
  if (auto* enemy = target->GetComponent<EnemyScripts::EnemyController>()) enemy->Damage(attackDamage);
}

void WarriorController::SpawnProjectile() {
  GameObject* target = EnemyAttacked.get();
  GameManagerController* gm = Manager();
  if (!target || !gm) return;
  const engine::JsonNode data = gm->warriorsData[warriorID];
  std::optional<float> areaRadius;
  if (gm->GetWarriorType(warriorID) == WarriorType::AreaDamage) areaRadius = data["Stats"]["areaRange"].AsFloat();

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
    controller->SetTarget(&target->transform(), data["ProjectileSpeed"].AsFloat(), attackDamage, areaRadius);
  }
}

void WarriorController::DoHealWarriors() {
  if (_healerEffectPool) {
    if (auto* effect = _healerEffectPool->GetFreeInstance<engine::Transform>(true)) {
      Gameplay::UnitEffects::Play(*effect, HealItemSpawnPoint ? HealItemSpawnPoint->position() : transform().position());
    }
  }
  for (GameObject* other : scene().FindGameObjectsWithTag("Warrior")) {
    auto* warrior = other->GetComponent<WarriorController>();
    if (warrior && !warrior->IsDead && GetTargetDistance(other) <= attackRange) warrior->Heal(_healingPoints);
  }
  PlayAttackSound();
}

void WarriorController::Heal(float amount) {
  currentHealth = std::clamp(currentHealth + amount, 0.0f, maxHealth);
  UpdateHealthBar();
  if (_healItemPool) {
    if (auto* effect = _healItemPool->GetFreeInstance<engine::Transform>(true)) Gameplay::UnitEffects::Play(*effect, transform().position());
  }
}

void WarriorController::Damage(float damage) {
  currentHealth -= damage;
  if (currentHealth < 0) currentHealth = 0;
  Gameplay::UnitEffects::Spawn(gameObject(), "Prefabs/Effects/DamageEffect", 0.25f * WarriorSize.y);
  UpdateHealthBar();
  if (currentHealth <= 0) {
    Die();
  } else if (DamageFadeToWhiteInst) {
    DamageFadeToWhiteInst->StartFading();
  }
}

void WarriorController::UpdateHealthBar() {
  if (_healthBarScript && maxHealth > 0) _healthBarScript->UpdateValue(currentHealth / maxHealth);
}

void WarriorController::Die() {
  if (IsDead) return;
  IsDead = true;
  Gameplay::UnitEffects::Spawn(gameObject(), "Prefabs/Effects/DieEffect", 0.25f * WarriorSize.y);
  PlayDieSound();
  scene().Destroy(&gameObject());
}

}  // namespace WarriorScripts
