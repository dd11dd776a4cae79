/*
 * Presses the tab button if one is set and calls step 7 either way.
 */
#include "Scripts/Tutorial/TutorialStep_6.h"

#include "engine/ui/Button.h"

namespace Tutorial {

void TutorialStep_6::ExecuteTutorialStep() {
  if (UpgradeSectionButton) UpgradeSectionButton->onClick.Invoke();
  TutorialStepController::ExecuteTutorialStep();
  CallStep(7);
}

}  // namespace Tutorial
