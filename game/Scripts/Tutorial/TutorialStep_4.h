#pragma once

#include "Scripts/Tutorial/TutorialStepController.h"

namespace engine {
class Button;
}

namespace Tutorial {

// Over the start-chest popup: the chest's timer starts.
class TutorialStep_4 : public TutorialStepController {
 public:
  engine::Button* StartTimerButton = nullptr;

  TutorialStep_4() { NextStepDelay = 5.25f; }
  const char* typeName() const override { return "TutorialStep_4"; }

  void ExecuteTutorialStep() override;
};

}  // namespace Tutorial
