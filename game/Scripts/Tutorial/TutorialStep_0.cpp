#include "Scripts/Tutorial/TutorialStep_0.h"

#include "Scripts/GameManager/GameManagerController.h"
#include "engine/ui/Button.h"

namespace Tutorial {

void TutorialStep_0::StartTutorialStep() {
  TutorialStepController::StartTutorialStep();
  if (GameManagerController) {
    _battleStarted.Listen(*GameManagerController, GameManagerController->OnBattleStarted, [this] {
      _battleStarted.Stop();
      CallStep(1);
    });
  }
  ExecuteTutorialStep();
}

void TutorialStep_0::ExecuteTutorialStep() {
  // The button's own action runs, whether or not the screen lets it take taps yet.
  if (BattleButton) BattleButton->onClick.Invoke();
  HideBlockingObject();
  TutorialStepController::ExecuteTutorialStep();
}

void TutorialStep_0::Abandon() {
  _battleStarted.Stop();
  TutorialStepController::Abandon();
}

}  // namespace Tutorial
