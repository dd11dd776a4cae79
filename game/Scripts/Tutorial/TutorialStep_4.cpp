/*
 * Presses the timer button if one is set and calls step 5 either way.
 */
#include "Scripts/Tutorial/TutorialStep_4.h"

#include "engine/ui/Button.h"

namespace Tutorial {

void TutorialStep_4::ExecuteTutorialStep() {
  if (StartTimerButton) StartTimerButton->onClick.Invoke();
  TutorialStepController::ExecuteTutorialStep();
  CallStep(5);
}

}  // namespace Tutorial
