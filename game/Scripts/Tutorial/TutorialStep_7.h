#pragma once

#include "Scripts/Tutorial/TutorialCellStep.h"

namespace Tutorial {

// In the warriors menu: the card of the warrior to level up opens.
class TutorialStep_7 : public TutorialCellStep {
 public:
  TutorialStep_7() { NextStepDelay = 0.25f; }
  const char* typeName() const override { return "TutorialStep_7"; }

  void ExecuteTutorialStep() override;
};

}  // namespace Tutorial
