#pragma once

#include "Scripts/Tutorial/TutorialStepController.h"

namespace engine {
class Button;
}

namespace Tutorial {

// Over the tab bar: the warriors tab opens.
class TutorialStep_6 : public TutorialStepController {
 public:
  engine::Button* UpgradeSectionButton = nullptr;

  TutorialStep_6() { NextStepDelay = 1; }
  const char* typeName() const override { return "TutorialStep_6"; }

  void ExecuteTutorialStep() override;
};

}  // namespace Tutorial
