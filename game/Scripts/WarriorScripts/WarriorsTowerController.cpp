/*
 * Keeps the player's tower health from battle start to its fall. ResetTower picks the maximum
 * health and clears the fall; Damage then drains shield before health, redraws the bar and hands
 * over to Die at zero. The isDead flag lets the fall be reported once per reset.
 */
#include "Scripts/WarriorScripts/WarriorsTowerController.h"

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "Scripts/Utilities/StringUtilities.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace WarriorScripts {

using GameManager::GameManagerController;

void WarriorsTowerController::SetDieParameter(bool value) {
  if (towerDestroyAnimator) towerDestroyAnimator->SetBool("Die", value);
}

void WarriorsTowerController::ResetTower() {
  SetDieParameter(false);
  if (HPBarFiller) HPBarFiller->transform().SetLocalScale({1, 1, 1});
  GameManagerController* manager = GameManagerController::instance;
  towerLevel = manager ? manager->TowerLevel() : 1;
  isDead = false;

  // The first battle is scripted; the tower must outlast it whatever the data says.
  if (!Tutorial::TutorialController::IsTutorialDone() || !manager) {
    maxHealth = kTutorialHealth;
  } else {
    const engine::JsonNode stats = manager->generalData["Gameplay"]["PlayerTowerStats"];
    // Level 1 has the plain base: 1000 with an upgrade value of 50 gives 1100 at level 3.
    maxHealth = stats["maxHealth"].AsFloat() + static_cast<float>(stats["HealthUpgradeValue"].AsInt() * (towerLevel - 1));
  }
  currentHealth = maxHealth;
  maxShield = 0;
  currentShield = 0;
  UpdateHealthBar();
}

void WarriorsTowerController::UpdateHealthBar() {
  if (HPText) HPText->SetText(Utilities::StringUtilities::floatToString(currentHealth, "n0"));
  if (HPBar_Holder) HPBar_Holder->SetActive(true);
  if (HPBarFiller) {
    engine::Vector3 scale = HPBarFiller->transform().localScale();
    // The check on maxHealth avoids a division by zero before the first reset, when both values
    // are 0.
    scale.x = maxHealth > 0 ? currentHealth / maxHealth : 0;
    HPBarFiller->transform().SetLocalScale(scale);
  }
}

void WarriorsTowerController::Damage(float damage) {
  if (currentShield > 0) {
    currentShield -= damage;
    if (currentShield < 0) {
      // The shield is negative here by the damage it could not absorb: shield 10 and damage 25
      // leave -15, so health loses 15.
      currentHealth += currentShield;
      currentShield = 0;
    }
  } else {
    currentHealth -= damage;
  }
  if (currentHealth < 0) currentHealth = 0;
  UpdateHealthBar();
  if (currentHealth <= 0) {
    Die();
    engine::Haptics::Play(HitHaptic);
  } else {
    engine::Haptics::Play(DestroyHaptic);
  }
}

void WarriorsTowerController::Die() {
  // Health stays at 0 after the fall, so later hits come here again; this keeps the manager from
  // being told twice.
  if (isDead) return;
  SetDieParameter(true);
  if (GameManagerController::instance) GameManagerController::instance->TowerDestroyed();
  // Set last, so IsTowerDead still answers false while TowerDestroyed runs.
  isDead = true;
}

}  // namespace WarriorScripts
