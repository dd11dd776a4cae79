#pragma once

#include "engine/core/Component.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace InGameUI {

// The pause popup of the battle HUD, on the popup's own object: resume,
// surrender, and the sound and music switches. Opened by the HUD's pause
// button, which has already paused the battle.
class PauseMenuPopUpController : public engine::Component {
 public:
  // The stored settings the two switches flip (yes/no, on when absent).
  static constexpr const char* kSoundEffectsKey = "SoundEffects";
  static constexpr const char* kMusicKey = "Music";

  const char* typeName() const override { return "PauseMenuPopUpController"; }

  // --- Set by the HUD builder: each switch's animation, driven by the bool
  // parameters "isOn" and "isDefaultOn" ------------------------------------------------
  engine::Animator* SettingsSoundAnimator = nullptr;
  engine::Animator* SettingsMusicAnimator = nullptr;

  // Asks "are you sure?" over the popup before the battle is given up.
  engine::GameObject* SurrenderConfirm = nullptr;

  void ResumeButtonClicked();
  // The popup's surrender button: asks first.
  void AskToSurrender();
  void KeepFighting();
  // Gives the battle up: back to the main menu at once, no popup, no chest.
  void SurrenderButtonClicked();
  void ToggleSound();
  void ToggleMusic();
  // includeDefault also sets the switches' resting pose, so they show their
  // state without animating (when the popup opens).
  void RefreshSettingsMenu(bool includeDefault);

  static bool SoundEffects();
  static bool Music();

  void OnEnable() override;
};

}  // namespace InGameUI
