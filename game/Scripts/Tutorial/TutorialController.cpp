#include "Scripts/Tutorial/TutorialController.h"

#include <limits>
#include <string>

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/Tutorial/TutorialStepController.h"
#include "Scripts/Utilities/StoredSettingsForms.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/StoredSettings.h"

namespace Tutorial {

namespace {

constexpr const char* kIsTutorialDoneKey = "IsTutorialDone";
constexpr const char* kTutorialStepReachedKey = "TutorialStepReached";
// A copy written with every step call, kept for the save format.
constexpr const char* kTutorialStepReachedCopyKey = "tutorialStepReached";

}  // namespace

void TutorialController::Awake() {
  if (instance && instance != this) {
    _isDuplicate = true;
    // Destroying the object now would free it while the scene is still adding
    // this component; the smallest delay takes it at the end of the frame.
    scene().Destroy(&gameObject(), std::numeric_limits<float>::min());
    return;
  }
  instance = this;
}

void TutorialController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

bool TutorialController::IsTutorialDone() { return Utilities::StoredSettingsForms::GetBool(kIsTutorialDoneKey); }

void TutorialController::SetIsTutorialDone(bool value) {
  Utilities::StoredSettingsForms::SetBool(kIsTutorialDoneKey, value);
}

int TutorialController::TutorialStepReached() {
  return engine::StoredSettings::instance().GetInt(kTutorialStepReachedKey, -1);
}

void TutorialController::SetTutorialStepReached(int value) {
  engine::StoredSettings::instance().SetInt(kTutorialStepReachedKey, value);
}

bool TutorialController::IsTutorialActive() { return TutorialStepReached() != -1 && !IsTutorialDone(); }

bool TutorialController::IsCurrentTutorialStep(int index) { return index == TutorialStepReached(); }

bool TutorialController::HasSteps() {
  if (!instance) return false;
  for (const TutorialStepController* s : instance->tutorialSteps) {
    if (s) return true;
  }
  return false;
}

void TutorialController::ActivateTutorialStep(int step, float delayTime, bool showTouchBlock) {
  if (!instance) {
    engine::Debug::LogWarning("Tutorial step " + std::to_string(step) + " called without a tutorial controller");
    return;
  }
  instance->CallTutorialStep(step, delayTime, showTouchBlock);
}

void TutorialController::CallTutorialStep(int step, float delayTime, bool showTouchBlock) {
  if (_isDuplicate) return;
  StartRoutine(StepCall(step, delayTime));
}

engine::Routine TutorialController::StepCall(int step, float delayTime) {
  engine::Debug::Log("Call tutorial step: " + std::to_string(step));
  SetBlockerActive(true);
  co_await engine::WaitForSeconds{delayTime};
  SetTutorialStepReached(step);
  engine::StoredSettings::instance().SetInt(kTutorialStepReachedCopyKey, step);
  for (std::size_t i = 0; i < tutorialSteps.size(); ++i) {
    TutorialStepController* s = tutorialSteps[i];
    if (!s) continue;
    if (static_cast<int>(i) == step) {
      s->StartTutorialStep();
    } else {
      s->gameObject().SetActive(false);
    }
  }
}

void TutorialController::TutorialStepDone() {
  SetBlockerActive(true);
  SetTutorialStepReached(TutorialStepReached() + 1);
  DeactivateAllSteps();
}

void TutorialController::SetDone() { SetIsTutorialDone(true); }

void TutorialController::Disable() {
  if (!instance) return;
  engine::Transform* layer = instance->transform().parent();
  if (!layer) {
    engine::Debug::LogWarning("TutorialController: no tutorial layer above the controller to disable");
    return;
  }
  layer->gameObject().SetActive(false);
}

void TutorialController::ResetProgress() {
  SetTutorialStepReached(-1);
  if (GameManager::GameManagerController::instance) GameManager::GameManagerController::instance->ResetGame();
}

void TutorialController::SetBlockerActive(bool active) {
  if (tutorialBlockTouchObj) tutorialBlockTouchObj->SetActive(active);
}

void TutorialController::DeactivateAllSteps() {
  for (TutorialStepController* s : tutorialSteps) {
    if (s) s->gameObject().SetActive(false);
  }
}

}  // namespace Tutorial
