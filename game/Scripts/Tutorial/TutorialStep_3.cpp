/*
 * Polls for the first chest slot and, on the tap, clicks it and calls step 4. Starting the step
 * clears the handle, and the routine fills it again for the tap to read.
 */
#include "Scripts/Tutorial/TutorialStep_3.h"

#include "Scripts/MainMenuUI/ChestController.h"
#include "engine/core/GameObject.h"

namespace Tutorial {

namespace {
constexpr float kLookAgainSeconds = 0.05f;
}

void TutorialStep_3::StartTutorialStep() {
  TutorialStepController::StartTutorialStep();
  _chestController = nullptr;
  StartRoutine(FindFirstChestSlot());
}

// Runs while the step shows; it ends with the step's object.
engine::Routine TutorialStep_3::FindFirstChestSlot() {
  while (!_chestController.get()) {
    co_await engine::WaitForSecondsRealtime{kLookAgainSeconds};
    if (ChestsGridParent && ChestsGridParent->transform().childCount() > 0) {
      _chestController = ChestsGridParent->transform().GetChild(0)->gameObject().GetComponent<MainMenuUI::ChestController>();
    }
  }
}

void TutorialStep_3::ExecuteTutorialStep() {
  // A tap that comes before the slot is found calls no step; only the base handling runs.
  if (MainMenuUI::ChestController* chest = _chestController.get()) {
    chest->OnChestClicked();
    CallStep(4);
  }
  TutorialStepController::ExecuteTutorialStep();
}

}  // namespace Tutorial
