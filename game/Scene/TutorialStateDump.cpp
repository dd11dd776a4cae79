/*
 * Reads progress through the controller's static calls and the rest through its instance, which
 * may be null, so the same six keys come out with or without a tutorial layer.
 */
#include "Scene/TutorialStateDump.h"

#include "Scripts/Tutorial/TutorialController.h"
#include "Scripts/Tutorial/TutorialStepController.h"
#include "engine/core/GameObject.h"

namespace Scene {

nlohmann::ordered_json TutorialStateDump::Collect() {
  using Tutorial::TutorialController;
  nlohmann::ordered_json state;
  state["step"] = TutorialController::TutorialStepReached();
  state["done"] = TutorialController::IsTutorialDone();
  state["active"] = TutorialController::IsTutorialActive();
  const TutorialController* tutorial = TutorialController::instance;
  const Tutorial::TutorialStepController* shown = tutorial ? tutorial->ShownStep() : nullptr;
  // Becomes JSON null, not a missing key, when no step is shown.
  state["overlay"] = shown ? nlohmann::ordered_json(shown->gameObject().name()) : nlohmann::ordered_json(nullptr);
  state["blockerShown"] = tutorial && tutorial->isBlockerShown();
  // Uses activeInHierarchy, so an intro under a hidden parent counts as not shown.
  state["autoSummonIntroShown"] =
      tutorial && tutorial->AutoSummonFeature && tutorial->AutoSummonFeature->activeInHierarchy();
  return state;
}

}  // namespace Scene
