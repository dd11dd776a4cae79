#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace GameManager {
class GameManagerController;
}

namespace InGameUI {

// The battle HUD's speed switch between ×1 and ×2, shown once the tutorial is
// done. The choice is GlobalVars.gameSpeedTimeScale, stored with the other
// device settings ("gameSpeedTimeScale") at every switch, so it holds for the
// next battles and the next start. While a battle runs at ×2 every displayed frame runs two
// logic steps instead of one (engine::Time::SetSpeed); the steps themselves
// are the same, so a battle ends the same way at either speed, only sooner
// on the wall clock. Sits on the holder of the button, inside the HUD, so it
// runs only while the HUD is shown; leaving the HUD puts the pace back to ×1.
class SpeedButtonController : public engine::Component {
 public:
  static constexpr const char* kStoredName = "gameSpeedTimeScale";

  const char* typeName() const override { return "SpeedButtonController"; }

  // Set by the builder.
  engine::GameObject* SpeedButton = nullptr;
  engine::Text* SpeedText = nullptr;
  GameManager::GameManagerController* gameManager = nullptr;

  // The button's click: ×1, ×2, ×0.5 and round again, stored at once.
  void SpeedButtonClicked();
  // The chosen pace, 0.5, 1 or 2, whatever the stored number says.
  static float ChosenSpeed();
  // Stores a pace chosen elsewhere (the accessibility page), as the nearest of 0.5, 1 and 2.
  static void StoreChoice(float speed);
  // "×0.5", "×1" or "×2".
  static const char* SpeedLabel(float speed);
  // Reads the stored choice into GlobalVars (a missing entry keeps ×1).
  static void LoadChoice();

  void Update() override;
  void OnDisable() override;

 private:
  void ShowChoice();
};

}  // namespace InGameUI
