#include "Scripts/InGameUI/PauseMenuPopUpController.h"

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

void Flip(const char* key) {
  StoredSettingsForms::SetBool(key, !StoredSettingsForms::GetBool(key, true));
  engine::StoredSettings::instance().Save();
}
}  // namespace

bool PauseMenuPopUpController::SoundEffects() { return StoredSettingsForms::GetBool(kSoundEffectsKey, true); }
bool PauseMenuPopUpController::Music() { return StoredSettingsForms::GetBool(kMusicKey, true); }

void PauseMenuPopUpController::OnEnable() { RefreshSettingsMenu(true); }

void PauseMenuPopUpController::RefreshSettingsMenu(bool includeDefault) {
  SetSwitch(SettingsSoundAnimator, SoundEffects(), includeDefault);
  SetSwitch(SettingsMusicAnimator, Music(), includeDefault);
}

void PauseMenuPopUpController::ToggleSound() {
  Flip(kSoundEffectsKey);
  RefreshSettingsMenu(false);
}

void PauseMenuPopUpController::ToggleMusic() {
  Flip(kMusicKey);
  RefreshSettingsMenu(false);
}

void PauseMenuPopUpController::ResumeButtonClicked() {
  if (auto* manager = GameManager::GameManagerController::instance) manager->ResumeGame();
  gameObject().SetActive(false);
}

void PauseMenuPopUpController::SurrenderButtonClicked() {
  if (auto* manager = GameManager::GameManagerController::instance) {
    if (manager->IsCurrentWorldLastUnlocked()) {
      if (auto* analytics = Quillmoor::QuillmoorController::instance) analytics->SendMiniLevelFail();
    }
    manager->ReturnToMainMenu();
    manager->UpdateTotalBattleTime();
  }
  gameObject().SetActive(false);
}

}  // namespace InGameUI
