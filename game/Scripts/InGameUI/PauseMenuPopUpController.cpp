/*
 * Drives the pause popup: two setting switches, resuming, and a surrender that can ask for
 * confirmation first. A toggle inverts the audio manager's current value, saves, and then redraws
 * both switches from what the audio manager reports, so the popup keeps no copy of the settings
 * that could drift. Resume and surrender act on the game manager's instance if there is one, and
 * hide the popup either way.
 */
#include "Scripts/InGameUI/PauseMenuPopUpController.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/Quillmoor/QuillmoorController.h"
#include "Scripts/Utilities/StoredSettingsForms.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/StoredSettings.h"

namespace InGameUI {

namespace {
using Utilities::StoredSettingsForms;

void SetSwitch(engine::Animator* animator, bool isOn, bool includeDefault) {
  if (!animator) return;
  animator->SetBool("isOn", isOn);
  if (includeDefault) animator->SetBool("isDefaultOn", isOn);
  // Take the transition now, so the switch never shows its old side for a frame.
  animator->Evaluate(0);
}

// The audio manager stores the switch and applies it to its channel at once.
void Flip(bool (*get)(), void (*set)(bool)) {
  set(!get());
  // Saved on every flip, so the choice does not depend on some later save.
  engine::StoredSettings::instance().Save();
}
}  // namespace

bool PauseMenuPopUpController::SoundEffects() { return Audio::AudioManager::SoundEffects(); }
bool PauseMenuPopUpController::Music() { return Audio::AudioManager::Music(); }

void PauseMenuPopUpController::OnEnable() { RefreshSettingsMenu(true); }

void PauseMenuPopUpController::RefreshSettingsMenu(bool includeDefault) {
  SetSwitch(SettingsSoundAnimator, SoundEffects(), includeDefault);
  SetSwitch(SettingsMusicAnimator, Music(), includeDefault);
}

void PauseMenuPopUpController::ToggleSound() {
  Flip(&Audio::AudioManager::SoundEffects, &Audio::AudioManager::SetSoundEffects);
  // With false, isDefaultOn keeps its old value and only isOn moves the switch; the resting pose
  // catches up at the next OnEnable.
  RefreshSettingsMenu(false);
}

void PauseMenuPopUpController::ToggleMusic() {
  Flip(&Audio::AudioManager::Music, &Audio::AudioManager::SetMusic);
  RefreshSettingsMenu(false);
}

void PauseMenuPopUpController::ResumeButtonClicked() {
  if (auto* manager = GameManager::GameManagerController::instance) manager->ResumeGame();
  gameObject().SetActive(false);
}

void PauseMenuPopUpController::AskToSurrender() {
  if (SurrenderConfirm) {
    SurrenderConfirm->SetActive(true);
  } else {
    // With no confirmation object set there is nobody to ask, so the tap surrenders directly.
    SurrenderButtonClicked();
  }
}

void PauseMenuPopUpController::KeepFighting() {
  if (SurrenderConfirm) SurrenderConfirm->SetActive(false);
}

void PauseMenuPopUpController::SurrenderButtonClicked() {
  // The confirmation has its own active flag, which would stay set after the popup is hidden, so
  // it is cleared first.
  KeepFighting();
  if (auto* manager = GameManager::GameManagerController::instance) {
    // Given up during the start fade, the battle never began and never reported its start.
    if (manager->hasBattleStarted && manager->IsCurrentWorldLastUnlocked()) {
      if (auto* analytics = Quillmoor::QuillmoorController::instance) analytics->SendMiniLevelFail();
    }
    manager->ReturnToMainMenu();
    manager->UpdateTotalBattleTime();
  }
  gameObject().SetActive(false);
}

}  // namespace InGameUI
