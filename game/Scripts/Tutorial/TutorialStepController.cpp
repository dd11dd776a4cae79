/*
 * Shared behaviour of the tutorial steps: putting a step on screen, taking it off and handing over
 * to the next. Starting activates the hierarchy's root, the controller's touch blocker and the
 * step's own object; executing hides that object and reports to the controller. The canvas and
 * blocker are left up by executing, so a derived step that wants touches to get through lowers the
 * blocker itself.
 */
#include "Scripts/Tutorial/TutorialStepController.h"

#include "Scripts/Tutorial/TutorialController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Tutorial {

void TutorialStepController::StartTutorialStep() {
  engine::Debug::Log("Tutorial step started: " + stepName());
  ShowTutorialCanvas();
  ShowBlockingObject();
  ShowStep();
  // Null entries are skipped. Hiding the step does not switch these objects off again.
  for (engine::GameObject* object : TutorialObjectsToActivate) {
    if (object) object->SetActive(true);
  }
}

void TutorialStepController::ExecuteTutorialStep() {
  engine::Debug::Log("Tutorial step Executed: " + stepName());
  HideStep();
  if (TutorialController::instance) TutorialController::instance->TutorialStepDone();
}

// Unlike ExecuteTutorialStep, this does not report the step as done.
void TutorialStepController::Abandon() {
  StopAllRoutines();
  HideStep();
}

void TutorialStepController::ShowTutorialCanvas() {
  engine::Debug::Log("ShowTutorialCanvas: " + stepName());
  RootObject().SetActive(true);
}

void TutorialStepController::HideTutorialCanvas() {
  engine::Debug::Log("HideTutorialCanvas: " + stepName());
  RootObject().SetActive(false);
}

void TutorialStepController::ShowStep() { gameObject().SetActive(true); }

void TutorialStepController::HideStep() { gameObject().SetActive(false); }

void TutorialStepController::ShowBlockingObject() {
  engine::Debug::Log("ShowBlockingObject: " + stepName());
  SetBlockingObjectActive(true);
}

void TutorialStepController::HideBlockingObject() {
  engine::Debug::Log("HideBlockingObject: " + stepName());
  SetBlockingObjectActive(false);
}

void TutorialStepController::CallStep(int step) const {
  TutorialController::ActivateTutorialStep(step, NextStepDelay, true);
}

// Climbs until there is no parent; a step without one is its own root.
engine::GameObject& TutorialStepController::RootObject() const {
  engine::Transform* t = &transform();
  while (t->parent()) t = t->parent();
  return t->gameObject();
}

void TutorialStepController::SetBlockingObjectActive(bool active) {
  if (TutorialController::instance) TutorialController::instance->SetBlockerActive(active);
}

}  // namespace Tutorial
