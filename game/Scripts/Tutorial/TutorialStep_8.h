#pragma once

#include "Scripts/Tutorial/TutorialCellStep.h"

namespace Tutorial {

// On the opened card: its upgrade button opens the info popup with the
// level-up button.
class TutorialStep_8 : public TutorialCellStep {
 public:
  TutorialStep_8() { NextStepDelay = 1; }
  const char* typeName() const override { return "TutorialStep_8"; }

  void ExecuteTutorialStep() override;
};

}  // namespace Tutorial
