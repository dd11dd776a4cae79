#pragma once

#include "Scripts/Tutorial/TutorialListener.h"
#include "Scripts/Tutorial/TutorialStepController.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Tutorial {

// The chest opened at once with gems, in two taps: the first chest slot
// (which shows its popup again, now with the open-now price), then the
// open-now button. Step 6 follows once the chest opening popup is closed.
class TutorialStep_5 : public TutorialStepController {
 public:
  engine::GameObject* ChestsGridParent = nullptr;
  engine::Button* OpenChestWithGemsButton = nullptr;
  // The step's two overlay parts: the chest slot, then the open-now button.
  engine::GameObject* SubStep0 = nullptr;
  engine::GameObject* SubStep1 = nullptr;
  float SubStepDelay = 0.6f;

  TutorialStep_5() { NextStepDelay = 0.5f; }
  const char* typeName() const override { return "TutorialStep_5"; }

  void StartTutorialStep() override;
  // The first target.
  void ExecuteTutorialStep() override;
  void Abandon() override;
  // The second target.
  void OnSubStepClicked();

  // The first chest slot's view, which the first part points at.
  engine::GameObject* FirstChestSlot() const;

 private:
  engine::Routine OpenSlotThenShowSecondPart();
  TutorialListener _closeClicked;
};

}  // namespace Tutorial
