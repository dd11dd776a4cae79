/*
 * Polls the controller's blocker every frame and consumes Escape while it shows; without a
 * controller the key is left alone.
 */
#include "Scripts/Tutorial/TutorialBackKeyGuard.h"

#include "Scripts/Tutorial/TutorialController.h"
#include "engine/core/Input.h"

namespace Tutorial {

void TutorialBackKeyGuard::Update() {
  const TutorialController* tutorial = TutorialController::instance;
  if (tutorial && tutorial->isBlockerShown()) engine::Input::ConsumeKeyDown(engine::Key::Escape);
}

}  // namespace Tutorial
