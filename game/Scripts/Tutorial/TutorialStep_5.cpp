/*
 * Runs the gem opening of the first chest in two taps. ExecuteTutorialStep handles the first
 * through a routine that clicks the slot and swaps the overlay parts; OnSubStepClicked handles the
 * second, then waits for the popup's close button to call step 6.
 */
#include "Scripts/Tutorial/TutorialStep_5.h"

#include <cmath>

#include "Scripts/MainMenuUI/ChestController.h"
#include "Scripts/MainMenuUI/ChestOpenRewardPopup.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

namespace Tutorial {

void TutorialStep_5::StartTutorialStep() {
  if (SubStep0) SubStep0->SetActive(true);
  if (SubStep1) SubStep1->SetActive(false);
  TutorialStepController::StartTutorialStep();
}

// Null when the grid is unset or empty, or when its first child has no ChestController.
engine::GameObject* TutorialStep_5::FirstChestSlot() const {
  if (!ChestsGridParent || ChestsGridParent->transform().childCount() == 0) return nullptr;
  engine::GameObject& first = ChestsGridParent->transform().GetChild(0)->gameObject();
  return first.GetComponent<MainMenuUI::ChestController>() ? &first : nullptr;
}

// The base version is not called here: it would hide the step and report it done before the second
// tap.
void TutorialStep_5::ExecuteTutorialStep() { StartRoutine(OpenSlotThenShowSecondPart()); }

// Runs while the step shows; it ends with the step's object.
engine::Routine TutorialStep_5::OpenSlotThenShowSecondPart() {
  if (engine::GameObject* slot = FirstChestSlot()) slot->GetComponent<MainMenuUI::ChestController>()->OnChestClicked();
  if (SubStep0) SubStep0->SetActive(false);
  // Whole milliseconds, as the popup's own timing counts them.
  const int milliseconds = static_cast<int>(std::floor(SubStepDelay * 1000));
  // The fraction of a millisecond is dropped: 0.6 gives 600 and waits 0.6 s, while 0.0129 gives 12
  // and waits 0.012 s.
  co_await engine::WaitForSecondsRealtime{milliseconds / 1000.0f};
  if (SubStep1) SubStep1->SetActive(true);
}

void TutorialStep_5::OnSubStepClicked() {
  if (OpenChestWithGemsButton) OpenChestWithGemsButton->onClick.Invoke();
  engine::Button* close = nullptr;
  if (auto* popup = scene().FindObjectOfType<MainMenuUI::ChestOpenRewardPopup>(true)) {
    for (engine::Button* button : popup->gameObject().GetComponentsInChildren<engine::Button>(true)) {
      if (button->gameObject().name() == "Close_Button") {
        close = button;
        break;
      }
    }
  }
  if (!close) {
    engine::Debug::LogError("Close button not found");
    return;
  }
  // The listener stays subscribed after the step hides below, so closing the popup still brings
  // step 6.
  _closeClicked.Listen(*close, close->onClick, [this] {
    _closeClicked.Stop();
    CallStep(6);
  });
  TutorialStepController::ExecuteTutorialStep();
  HideBlockingObject();
}

void TutorialStep_5::Abandon() {
  _closeClicked.Stop();
  TutorialStepController::Abandon();
}

}  // namespace Tutorial
