#pragma once

#include "Scripts/Gameplay/TowerTarget.h"
#include "engine/core/Component.h"
#include "engine/platform/Haptics.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

namespace WarriorScripts {

// The player's tower at the home end of the battlefield. Enemies and their
// projectiles damage it; when its health reaches zero it plays its fall
// (the animation parameter "Die") and tells the game manager, which ends the
// battle as lost two seconds later. Its health grows with the tower level,
// which rises each time the player wins the last world. Reset at every
// battle start.
class WarriorsTowerController : public engine::Component, public Gameplay::TowerTarget {
 public:
  const char* typeName() const override { return "WarriorsTowerController"; }

  // Health while the tutorial is not finished, whatever the data says.
  static constexpr float kTutorialHealth = 5000;

  // --- Set on the battlefield ----------------------------------------------------
  engine::GameObject* HPBar_Holder = nullptr;
  // Its horizontal scale is the health ratio.
  engine::GameObject* HPBarFiller = nullptr;
  engine::Text* HPText = nullptr;
  engine::Animator* towerDestroyAnimator = nullptr;
  // Played by the hit that destroys the tower and by every hit after it.
  engine::HapticPreset HitHaptic = engine::HapticPreset::Thud;
  // Played by every hit that leaves the tower standing.
  engine::HapticPreset DestroyHaptic = engine::HapticPreset::Tap;

  // --- State ------------------------------------------------------------------------
  int towerLevel = 1;
  float maxHealth = 0;
  float currentHealth = 0;
  float maxShield = 0;  // no shield in this game; kept so damage runs through it
  float currentShield = 0;
  bool isDead = false;

  // Called at every battle start: full health for the current tower level.
  void ResetTower();
  // Enemy hits and enemy projectiles. Hits after the fall still update the
  // bar and play HitHaptic.
  void Damage(float damage);
  void UpdateHealthBar();
  void Die();

  // "Die" on the animator, when there is one (also set directly at battle start).
  void SetDieParameter(bool value);

  bool IsTowerDead() const override { return isDead; }
};

}  // namespace WarriorScripts
