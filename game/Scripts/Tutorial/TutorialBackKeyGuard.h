#pragma once

#include "engine/core/Component.h"

namespace Tutorial {

// While the tutorial's blocker is up, the back key (Escape) closes nothing
// either: a popup closed under a step's overlay would take away the control
// the step points at and leave the player stuck behind the blocker. It must
// update before every screen, so the scene puts it on its first object.
class TutorialBackKeyGuard : public engine::Component {
 public:
  const char* typeName() const override { return "TutorialBackKeyGuard"; }
  void Update() override;
};

}  // namespace Tutorial
