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

// The last step: the tutorial is finished and its layer goes away, and the
// battle button starts the next battle. From the first warrior that battle
// brings onto the field, summons are random.
class TutorialStep_10 : public TutorialStepController {
 public:
  engine::Button* BattleButton = nullptr;
  InGameUI::InGameMenuController* InGamePlayMenuController = nullptr;
  GameManager::GameManagerController* GameManagerController = nullptr;

  TutorialStep_10() { NextStepDelay = 0; }
  const char* typeName() const override { return "TutorialStep_10"; }

  void ExecuteTutorialStep() override;
  void Abandon() override;

 private:
  TutorialListener _hireWarrior;
};

}  // namespace Tutorial
