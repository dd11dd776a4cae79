#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace Tutorial {

class TutorialStepController;

// The tutorial's chain of numbered steps (0 to 10). Each step is a component
// on its own overlay; a step is called after a delay, shows itself above the
// full-screen touch blocker and, once the player has done what it asks,
// reports itself done and calls its successor. The progress lives in the
// stored settings, so the statics below work before and without a scene.
//
// The controller sits on an object whose parent is the whole tutorial layer.
class TutorialController : public engine::Component {
 public:
  static inline TutorialController* instance = nullptr;

  // Set by the scene: the steps in step order, and the blocker that swallows
  // touches while no step takes input.
  std::vector<TutorialStepController*> tutorialSteps;
  engine::GameObject* tutorialBlockTouchObj = nullptr;

  const char* typeName() const override { return "TutorialController"; }

  void Awake() override;
  void OnDestroy() override;

  // --- Stored progress --------------------------------------------------------
  static bool IsTutorialDone();
  static void SetIsTutorialDone(bool value);
  // The step last called (one more once it is done); -1 before the tutorial starts.
  static int TutorialStepReached();
  static void SetTutorialStepReached(int value);
  // Started and not finished.
  static bool IsTutorialActive();
  static bool IsCurrentTutorialStep(int index);
  // Whether the scene gave the controller any step to play. A scene without
  // steps has no tutorial to finish: the start-up then switches the tutorial
  // off instead of raising its blocker, and keeps an unfinished one's progress.
  static bool HasSteps();

  // --- Flow ---------------------------------------------------------------------
  // Shows the blocker at once and starts the step after delayTime seconds of
  // game time. The blocker always shows, whatever showTouchBlock says: the
  // step that starts decides what takes input.
  static void ActivateTutorialStep(int step, float delayTime, bool showTouchBlock);
  void CallTutorialStep(int step, float delayTime, bool showTouchBlock);
  // Called by a step when it is executed; the step calls the next one itself.
  void TutorialStepDone();
  static void SetDone();
  // Hides the whole tutorial layer (the controller's parent).
  static void Disable();
  // Forgets the tutorial progress and wipes the saved game, for a tutorial
  // left unfinished in an earlier run.
  static void ResetProgress();

  void SetBlockerActive(bool active);
  void DeactivateAllSteps();

 private:
  engine::Routine StepCall(int step, float delayTime);
  bool _isDuplicate = false;
};

}  // namespace Tutorial
