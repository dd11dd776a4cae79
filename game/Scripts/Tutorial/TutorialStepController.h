#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class JsonNode;
}  // namespace engine

namespace Tutorial {

// The base of every tutorial step: a component on the step's own overlay
// object. The controller calls StartTutorialStep when the step's turn comes;
// the step calls ExecuteTutorialStep once the player has done what it asks,
// after performing the real action on the game's own control.
class TutorialStepController : public engine::Component {
 public:
  // Set on the step: switched on when the step starts.
  std::vector<engine::GameObject*> TutorialObjectsToActivate;
  // Seconds between this step's condition being met and the next step showing.
  float NextStepDelay = 1;

  const char* typeName() const override { return "TutorialStepController"; }
  // The name the step's log lines carry: its class name.
  virtual std::string stepName() const { return typeName(); }

  virtual void StartTutorialStep();
  virtual void ExecuteTutorialStep();
  // The progress this step belonged to is gone (the reset button): it stops
  // waiting for anything, puts away what it showed and hides itself.
  virtual void Abandon();

  // What in the warriors data keeps this step from doing its part ("file: key:
  // problem"), checked at start-up like the data files themselves; empty when
  // nothing does.
  virtual std::string DataProblem(const engine::JsonNode& warriorsData) const { return {}; }

 protected:
  // The root of the step's hierarchy: the tutorial canvas.
  void ShowTutorialCanvas();
  void HideTutorialCanvas();
  void ShowStep();
  void HideStep();
  // The controller's full-screen touch blocker.
  void ShowBlockingObject();
  void HideBlockingObject();
  // Calls the step that follows this one after NextStepDelay.
  void CallStep(int step) const;

 private:
  engine::GameObject& RootObject() const;
  void SetBlockingObjectActive(bool active);
};

}  // namespace Tutorial
