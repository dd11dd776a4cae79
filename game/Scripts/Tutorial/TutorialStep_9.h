#pragma once

#include "Scripts/Tutorial/TutorialListener.h"
#include "Scripts/Tutorial/TutorialStepController.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Tutorial {

// Over the info popup: the level-up. Then the blocker goes away, so the player
// watches and closes the level-up and finds the way back; step 10 follows
// once the battle tab is pressed.
class TutorialStep_9 : public TutorialStepController {
 public:
  engine::Button* UpgradeCardPopupButton = nullptr;
  engine::Button* MainMenuSwitchButton = nullptr;
  // Shown from the level-up until the battle tab is pressed: it points the
  // way back without blocking anything.
  engine::GameObject* ReturnHint = nullptr;

  TutorialStep_9() { NextStepDelay = 1; }
  const char* typeName() const override { return "TutorialStep_9"; }

  void ExecuteTutorialStep() override;
  void Abandon() override;

 private:
  TutorialListener _battleTab;
};

}  // namespace Tutorial
