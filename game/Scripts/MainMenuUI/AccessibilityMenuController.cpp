/*
 * Shows the accessibility choices and stores each change at once. Every handler takes the same
 * path: it passes the new value to a setter, then calls Refresh, which reads all the values back
 * and redraws the whole page, so the controls show what was kept rather than what was asked for.
 * Volumes are whole percentages in the settings but fractions at the sliders and fill images, so
 * they are converted in both directions.
 */
#include "Scripts/MainMenuUI/AccessibilityMenuController.h"

#include <cmath>
#include <string>

#include "ART/Scripts/ButtonPressMover.h"
#include "Scripts/InGameUI/SpeedButtonController.h"
#include "Scripts/Utilities/AccessibilitySettings.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace MainMenuUI {

namespace {

using Utilities::AccessibilitySettings;

const char* const kCheck = "\u2713 ";

// An option button shows whether it is the chosen one by its face and by a
// check mark before its caption, never by colour alone.
void ShowChosen(engine::Button* button, bool chosen, const std::string& caption, const engine::SpritePtr& chosenFace,
                const engine::SpritePtr& otherFace) {
  if (!button) return;
  const engine::SpritePtr& face = chosen ? chosenFace : otherFace;
  if (auto* image = button->gameObject().GetComponent<engine::Image>()) image->sprite = face;
  // The mover holds a default sprite of its own, which has to change together with the image or
  // the two would disagree about the button's face.
  if (auto* mover = button->gameObject().GetComponent<ART::ButtonPressMover>()) mover->defaultSprite = face;
  if (engine::Transform* label = button->transform().Find("Label")) {
    if (auto* text = label->gameObject().GetComponent<engine::Text>()) text->SetText(chosen ? kCheck + caption : caption);
  }
}

std::string SpeedCaption(float speed) { return speed < 1 ? "\u00D70.5" : speed > 1 ? "\u00D72" : "\u00D71"; }

void SetSwitch(engine::Animator* animator, bool on, bool restingPose) {
  if (!animator) return;
  animator->SetBool("isOn", on);
  if (restingPose) animator->SetBool("isDefaultOn", on);
  animator->Evaluate(0);
}

// Rounds to the nearest percent: 0.296 gives 30, where a plain cast would cut it to 29.
int Percent(float value) { return static_cast<int>(std::lround(value * 100.0f)); }

}  // namespace

void AccessibilityMenuController::OnEnable() { Refresh(true); }

void AccessibilityMenuController::Refresh(bool restingPose) {
  const int size = AccessibilitySettings::TextSizePercent();
  // Stops at the shorter of the two lists, so a page built with fewer buttons is fine and surplus
  // buttons are left untouched. A stored size that is not in kTextSizes marks no button.
  for (size_t i = 0; i < textSizeButtons.size() && i < kTextSizes.size(); ++i) {
    ShowChosen(textSizeButtons[i], kTextSizes[i] == size, std::to_string(kTextSizes[i]) + "%", chosenFace, otherFace);
  }
  const float speed = InGameUI::SpeedButtonController::ChosenSpeed();
  for (size_t i = 0; i < speedButtons.size() && i < kSpeeds.size(); ++i) {
    // The exact comparison is sound because ChosenSpeed returns only the three values listed in
    // kSpeeds, so one entry always matches.
    ShowChosen(speedButtons[i], kSpeeds[i] == speed, SpeedCaption(kSpeeds[i]), chosenFace, otherFace);
  }
  const int music = AccessibilitySettings::MusicVolumePercent();
  const int effects = AccessibilitySettings::EffectsVolumePercent();
  // The knob follows the whole percentage, not the raw drag: 0.637 goes to the setter as 64, and
  // if that is kept the knob settles at 0.64, in step with the text and the fill.
  if (musicVolumeSlider) musicVolumeSlider->SetValue(static_cast<float>(music) / 100.0f);
  if (effectsVolumeSlider) effectsVolumeSlider->SetValue(static_cast<float>(effects) / 100.0f);
  if (musicVolumeText) musicVolumeText->SetText(std::to_string(music) + "%");
  if (effectsVolumeText) effectsVolumeText->SetText(std::to_string(effects) + "%");
  if (musicVolumeFill) musicVolumeFill->fillAmount = static_cast<float>(music) / 100.0f;
  if (effectsVolumeFill) effectsVolumeFill->fillAmount = static_cast<float>(effects) / 100.0f;
  SetSwitch(reducedMotionSwitch, AccessibilitySettings::ReducedMotion(), restingPose);
  SetSwitch(autoSummonByTapSwitch, AccessibilitySettings::AutoSummonByTap(), restingPose);
}

void AccessibilityMenuController::ChooseTextSize(int percent) {
  AccessibilitySettings::SetTextSizePercent(percent);
  Refresh(false);
}

void AccessibilityMenuController::ChooseSpeed(float speed) {
  // Snaps and saves the pace but does not touch the clock; the speed button's Update applies it
  // while a battle runs.
  InGameUI::SpeedButtonController::StoreChoice(speed);
  Refresh(false);
}

void AccessibilityMenuController::MusicVolumeChanged(float value) {
  AccessibilitySettings::SetMusicVolumePercent(Percent(value));
  Refresh(false);
}

void AccessibilityMenuController::EffectsVolumeChanged(float value) {
  AccessibilitySettings::SetEffectsVolumePercent(Percent(value));
  Refresh(false);
}

void AccessibilityMenuController::ToggleReducedMotion() {
  // Inverts the stored value, not the side the switch shows, so an animation still under way
  // cannot affect the result.
  AccessibilitySettings::SetReducedMotion(!AccessibilitySettings::ReducedMotion());
  Refresh(false);
}

void AccessibilityMenuController::ToggleAutoSummonByTap() {
  AccessibilitySettings::SetAutoSummonByTap(!AccessibilitySettings::AutoSummonByTap());
  Refresh(false);
}

}  // namespace MainMenuUI
