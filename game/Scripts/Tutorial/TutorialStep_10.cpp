/*
 * Ends the tutorial by marking it done, disabling it and pressing the battle button, leaving one
 * listener for the first hired warrior.
 */
#include "Scripts/Tutorial/TutorialStep_10.h"

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/InGameUI/InGameMenuController.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "engine/ui/Button.h"

namespace Tutorial {

void TutorialStep_10::ExecuteTutorialStep() {
  TutorialStepController::ExecuteTutorialStep();
  if (GameManagerController) {
    // Subscribed before the battle button is pressed below, so a hire in that battle finds the
    // listener in place.
    _hireWarrior.Listen(*GameManagerController, GameManagerController->OnHireWarrior, [this] {
      _hireWarrior.Stop();
      if (InGamePlayMenuController) InGamePlayMenuController->ClearForcedWarrior();
    });
  }
  TutorialController::SetDone();
  TutorialController::Disable();
  if (BattleButton) BattleButton->onClick.Invoke();
}

void TutorialStep_10::Abandon() {
  _hireWarrior.Stop();
  TutorialStepController::Abandon();
}

}  // namespace Tutorial
