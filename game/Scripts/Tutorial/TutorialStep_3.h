#pragma once

#include "Scripts/Tutorial/TutorialStepController.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}
namespace MainMenuUI {
class ChestController;
}

namespace Tutorial {

// Over the battle screen: a tap on the first chest slot opens the popup that
// starts the chest's timer. The slot views are made when the screen shows,
// so the step looks for the first one until it is there.
class TutorialStep_3 : public TutorialStepController {
 public:
  engine::GameObject* ChestsGridParent = nullptr;

  TutorialStep_3() { NextStepDelay = 1; }
  const char* typeName() const override { return "TutorialStep_3"; }

  void StartTutorialStep() override;
  void ExecuteTutorialStep() override;

  // The first slot's view once found (the overlay points at it), else null.
  MainMenuUI::ChestController* chestController() const { return _chestController.get(); }

 private:
  engine::Routine FindFirstChestSlot();
  engine::Handle<MainMenuUI::ChestController> _chestController;
};

}  // namespace Tutorial
