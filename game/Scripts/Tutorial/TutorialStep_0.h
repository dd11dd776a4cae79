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

namespace Tutorial {

// The first step, at start-up: it presses the battle button itself, so a new
// player goes straight into the tutorial battle; step 1 follows once the
// battle has started.
class TutorialStep_0 : public TutorialStepController {
 public:
  engine::Button* BattleButton = nullptr;
  InGameUI::InGameMenuController* InGamePlayMenuController = nullptr;
  GameManager::GameManagerController* GameManagerController = nullptr;

  TutorialStep_0() { NextStepDelay = 0.8f; }
  const char* typeName() const override { return "TutorialStep_0"; }

  void StartTutorialStep() override;
  void ExecuteTutorialStep() override;
  void Abandon() override;

 private:
  TutorialListener _battleStarted;
};

}  // namespace Tutorial
