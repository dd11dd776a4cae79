#pragma once

#include "Scripts/Tutorial/TutorialListener.h"
#include "Scripts/Tutorial/TutorialStepController.h"

namespace engine {
class Button;
}
namespace GameManager {
class GameManagerController;
}
namespace InGameUI {
class InGameMenuController;
}
namespace MainMenuUI {
class BattleMenuController;
}

namespace Tutorial {

// Over the end-of-battle popup: collecting returns to the main menu, where the
// reward of the world just reached opens; the player opens it freely, and
// step 3 follows once it is closed. A tutorial battle that was lost brings no
// such reward: the tutorial then plays its battle again from step 0.
class TutorialStep_2 : public TutorialStepController {
 public:
  engine::Button* CollectButton = nullptr;
  InGameUI::InGameMenuController* InGamePlayMenuController = nullptr;
  GameManager::GameManagerController* GameManagerController = nullptr;
  MainMenuUI::BattleMenuController* BattleMenuController = nullptr;

  TutorialStep_2() { NextStepDelay = 1; }
  const char* typeName() const override { return "TutorialStep_2"; }

  void StartTutorialStep() override;
  void ExecuteTutorialStep() override;
  void Abandon() override;

 private:
  void OnReturnToMainMenu();
  void OnRewardPopupOpened();
  TutorialListener _returnToMainMenu;
  TutorialListener _rewardPopup;
  // Read when the step shows, while the battle's result is still on screen.
  bool _worldRewardComing = false;
};

}  // namespace Tutorial
