#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class Animator;
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace MainMenuUI {

// The settings popup's "Accessibility" page: text size, battle speed, the
// music and effects volumes, reduced motion and the tap that toggles
// automatic summoning. Every choice is stored at once (AccessibilitySettings,
// and the battle speed with the device settings) and kept across starts; the
// page shows the stored choices whenever it opens.
class AccessibilityMenuController : public engine::Component {
 public:
  static constexpr std::array<int, 3> kTextSizes{100, 125, 150};
  static constexpr std::array<float, 3> kSpeeds{0.5f, 1.0f, 2.0f};

  const char* typeName() const override { return "AccessibilityMenuController"; }

  // --- Set by the builder ---------------------------------------------------
  std::vector<engine::Button*> textSizeButtons;  // in the order of kTextSizes
  std::vector<engine::Button*> speedButtons;     // in the order of kSpeeds
  engine::Slider* musicVolumeSlider = nullptr;
  engine::Slider* effectsVolumeSlider = nullptr;
  engine::Text* musicVolumeText = nullptr;
  engine::Text* effectsVolumeText = nullptr;
  engine::Image* musicVolumeFill = nullptr;
  engine::Image* effectsVolumeFill = nullptr;
  engine::Animator* reducedMotionSwitch = nullptr;
  engine::Animator* autoSummonByTapSwitch = nullptr;
  // Faces of a chosen and an unchosen option (the chosen one also reads "✓").
  engine::SpritePtr chosenFace, otherFace;

  void ChooseTextSize(int percent);
  void ChooseSpeed(float speed);
  void MusicVolumeChanged(float value);
  void EffectsVolumeChanged(float value);
  void ToggleReducedMotion();
  void ToggleAutoSummonByTap();

  void OnEnable() override;

 private:
  // restingPose: the switches jump to their side (the page opening) instead of sliding.
  void Refresh(bool restingPose);
};

}  // namespace MainMenuUI
