// The fight both sides share: each frame a unit walks up to its target and,
// once in reach, starts an attack (or a heal) when its cooldown allows; the
// animation's hit frame lands the blow or launches a projectile; hits flash,
// show on the health bar and kill. The subclasses say where their numbers
// come from, whom they aim at and heal, and what a hit or a death pays.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/Gameplay/DamageFadeToWhite.h"
#include "Scripts/Gameplay/HealthBarScript.h"
#include "Scripts/Gameplay/ProjectileController.h"
#include "Scripts/Gameplay/TargetCandidates.h"
#include "Scripts/Gameplay/UnitBase.h"
#include "Scripts/Gameplay/UnitEffects.h"
#include "Scripts/Utilities/ItemPool.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Resources.h"

namespace Gameplay {

using engine::GameObject;
using GameManager::GameManagerController;

// Looks the components up once and keeps the pointers. A lookup can come back null, which is why
// the fight code tests them before use.
void UnitBase::TakeUnitComponents() {
  GameObject& self = gameObject();
  warriorAnimator = self.GetComponent<engine::Animator>();
  navMeshAgentInst = self.GetComponent<engine::NavMeshAgent>();
  rigidBody = self.GetComponent<engine::Rigidbody2D>();
  DamageFadeToWhiteInst = self.GetComponentInChildren<DamageFadeToWhite>();
  _healthBarScript = self.GetComponentInChildren<HealthBarScript>(true);
  if (navMeshAgentInst) {
    // The unit lives in the x-y plane, so the agent may move it but must not turn or tilt it.
    navMeshAgentInst->SetUpdateRotation(false);
    navMeshAgentInst->SetUpdateUpAxis(false);
  }
}

// Writes the agent's speed on every call, so the zero set during a pause is undone by the first
// call after it, and a changed moveSpeed takes effect too.
bool UnitBase::ReadyToAct() {
  GameManagerController* gm = GameManagerController::instance;
  if (!gm) return false;
  if (gm->isGamePaused) {
    if (navMeshAgentInst) navMeshAgentInst->speed = 0;
    return false;
  }
  if (navMeshAgentInst) navMeshAgentInst->speed = moveSpeed;
  return !IsDead;
}

// When nothing is found EnemyTarget keeps its earlier value, so callers must go by the result.
bool UnitBase::FindNearestTarget(const char* unitTag, const char* lastTag) {
  const TargetCandidates& candidates = TargetCandidates::ThisFrame(scene(), unitTag, lastTag);
  float distance = kNoDistance;
  GameObject* nearest = GetNearestTarget(candidates.grid, distance);
  // Something cleared this frame after the index was built: ask the scene again.
  if (nearest && nearest->destroyPending()) {
    // Same order as the indexed list, with the lastTag object at the end, so ties fall the same
    // way. The rescan also overwrites distance.
    std::vector<GameObject*> fresh = scene().FindGameObjectsWithTag(unitTag);
    if (GameObject* last = scene().FindWithTag(lastTag)) fresh.push_back(last);
    nearest = GetNearestTarget(fresh, distance);
  }
  // With an attackRange of 2, a target 10 away is still taken; at 10.5 the choice falls through to
  // the lastTag object.
  if (nearest && distance <= 5 * attackRange) {
    EnemyTarget = nearest;
    return true;
  }
  // The boss (for warriors) or the tower (for enemies) is taken at any distance.
  if (candidates.last && !candidates.last->destroyPending()) {
    EnemyTarget = candidates.last;
    return true;
  }
  return false;
}

// A distance equal to attackRange already counts as near. Pass steer as true only when CanSteer()
// holds, because the agent is used here without a null test.
UnitBase::Reach UnitBase::Approach(GameObject* target, float distance, bool steer) {
  if (!target) return Reach::NoTarget;
  if (distance > attackRange) {
    if (steer) navMeshAgentInst->SetDestination(target->transform().position());
    return Reach::Far;
  }
  // Heading for its own position halts the unit while the agent's speed stays at moveSpeed.
  if (steer) navMeshAgentInst->SetDestination(transform().position());
  return Reach::Near;
}

bool UnitBase::CanSteer() const { return navMeshAgentInst && navMeshAgentInst->isActiveAndEnabled(); }

bool UnitBase::MayAttack(GameObject&) const { return true; }
void UnitBase::HitOther(GameObject&) {}
void UnitBase::OnDamaged(float) {}
bool UnitBase::OnDying() { return true; }

// The caller sets isAttacking beforehand; this only passes it on to the animator.
void UnitBase::AttackEnemy() {
  // The start time is taken before the checks: a refused attack still waits out the cooldown.
  if (!CooldownOver(lastAttackTime, attackCooldown)) return;
  GameObject* target = EnemyTarget.get();
  if (!target || IsDead || !MayAttack(*target)) return;
  PlayAttackCycle(warriorAnimator, isAttacking);
  EnemyAttacked = EnemyTarget;
  // With a cooldown of 2 s the flag drops after 1.8 s, before the next attack can start, so the
  // delayed call doesn't cut that one short.
  Invoke("StopAttacking", 0.9f * attackCooldown);
}

// EnemyAttacked is left alone, since DoHealWarriors picks whom to heal by side and range, not by
// target.
void UnitBase::HealWarriors() {
  if (!CooldownOver(lastAttackTime, attackCooldown)) return;
  if (!EnemyTarget || IsDead) return;
  PlayAttackCycle(warriorAnimator, isAttacking);
  Invoke("StopAttacking", 0.9f * attackCooldown);
}

void UnitBase::StopAttacking() {
  isAttacking = false;
  EndAttackCycle(warriorAnimator);
}

void UnitBase::DoAttack() {
  if (projectileSpawnPoint) {
    SpawnProjectile();
  } else {
    CallDamageToEnemy();
  }
  PlayAttackSound();
}

// Reach is not tested again, so a target that walked off since the attack began is still hit; one
// destroyed meanwhile is not.
void UnitBase::CallDamageToEnemy() {
  GameObject* target = EnemyAttacked.get();
  if (!target) return;
  if (UnitBase* unit = target->GetComponent<UnitBase>()) {
    unit->Damage(HitDamage());
  } else {
    HitOther(*target);
  }
}

void UnitBase::SpawnProjectile() {
  GameObject* target = EnemyAttacked.get();
  if (!target || !GameManagerController::instance) return;
  // Stays empty for other unit types, which makes the shot hit its target alone.
  std::optional<float> areaRadius;
  if (ReadUnitType() == GameManager::WarriorType::AreaDamage) areaRadius = UnitStats()["areaRange"].AsFloat();

  const std::string path = "Prefabs/Projectiles/" + warriorID + "_projectile";
  const engine::ObjectTemplate* tpl = engine::Resources::LoadTemplate(path);
  if (!tpl) {
    engine::Debug::LogWarning("Missing object template " + path);
    return;
  }
  engine::Transform& spawn = projectileSpawnPoint->transform();
  GameObject* projectile = scene().Instantiate(*tpl, &spawn);
  // Must come before SetTarget, which already runs the first flight step.
  projectile->transform().SetPosition(spawn.position());
  if (auto* controller = projectile->GetComponent<ProjectileController>()) {
    controller->SetTarget(&target->transform(), UnitData()["ProjectileSpeed"].AsFloat(), HitDamage(), areaRadius);
  }
}

void UnitBase::DoHealWarriors() {
  if (_healerEffectPool) {
    if (auto* effect = _healerEffectPool->GetFreeInstance<engine::Transform>(true)) {
      UnitEffects::Play(*effect, HealItemSpawnPoint ? HealItemSpawnPoint->position() : transform().position());
    }
  }
  // The healer itself is among them; the boss, tagged otherwise, never is.
  if (const char* side = OwnSideTag()) {
    for (GameObject* other : scene().FindGameObjectsWithTag(side)) {
      UnitBase* unit = other->GetComponent<UnitBase>();
      // A unit's distance to itself is 0, as each outline point meets itself, so the healer passes
      // the range test.
      if (unit && !unit->IsDead && GetTargetDistance(other) <= attackRange) unit->Heal(_healingPoints);
    }
  }
  if (HealPlaysSound()) PlayAttackSound();
}

// Healing 30 at 90 of 100 gives 100. IsDead is not cleared here, so callers skip dead units.
void UnitBase::Heal(float amount) {
  currentHealth = std::clamp(currentHealth + amount, 0.0f, maxHealth);
  UpdateHealthBar();
  if (_healItemPool) {
    if (auto* effect = _healItemPool->GetFreeInstance<engine::Transform>(true)) UnitEffects::Play(*effect, transform().position());
  }
}

void UnitBase::Damage(float damage) {
  currentHealth -= damage;
  if (currentHealth < 0) currentHealth = 0;
  UnitEffects::Spawn(gameObject(), "Prefabs/Effects/DamageEffect", HitHeight());
  // Gets the full hit, not the health lost: 20 damage at 5 health reports 20.
  OnDamaged(damage);
  UpdateHealthBar();
  if (currentHealth <= 0) {
    Die();
  } else if (DamageFadeToWhiteInst) {
    DamageFadeToWhiteInst->StartFading();
  }
}

void UnitBase::UpdateHealthBar() {
  // The bar takes a fraction, 30 of 120 being 0.25; the test on maxHealth prevents a division by
  // zero.
  if (_healthBarScript && maxHealth > 0) _healthBarScript->UpdateValue(currentHealth / maxHealth);
}

void UnitBase::Die() {
  if (IsDead) return;
  // Set before the effects and OnDying, so a further hit arriving during them cannot run the death
  // twice.
  IsDead = true;
  UnitEffects::Spawn(gameObject(), "Prefabs/Effects/DieEffect", HitHeight());
  // On false the unit is already gone, so nothing of it may be touched after this.
  if (!OnDying()) return;
  PlayDieSound();
  scene().Destroy(&gameObject());
}

}  // namespace Gameplay
