/*
 * Presses the level-up button, then hides the step and lowers the blocker while a listener waits
 * for the battle tab.
 */
#include "Scripts/Tutorial/TutorialStep_9.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Tutorial {

void TutorialStep_9::ExecuteTutorialStep() {
  if (UpgradeCardPopupButton) UpgradeCardPopupButton->onClick.Invoke();
  if (MainMenuSwitchButton) {
    _battleTab.Listen(*MainMenuSwitchButton, MainMenuSwitchButton->onClick, [this] {
      if (ReturnHint) ReturnHint->SetActive(false);
      // Raised again so the blocker covers the NextStepDelay before step 10 shows.
      ShowBlockingObject();
      _battleTab.Stop();
      CallStep(10);
    });
  }
  TutorialStepController::ExecuteTutorialStep();
  HideBlockingObject();
  if (ReturnHint) ReturnHint->SetActive(true);
}

void TutorialStep_9::Abandon() {
  _battleTab.Stop();
  if (ReturnHint) ReturnHint->SetActive(false);
  TutorialStepController::Abandon();
}

}  // namespace Tutorial
