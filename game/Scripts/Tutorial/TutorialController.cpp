#include "Scripts/Tutorial/TutorialController.h"

#include <limits>
#include <string>

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/InGameUI/InGameMenuController.h"
#include "Scripts/Tutorial/TutorialStepController.h"
#include "Scripts/Utilities/StoredSettingsForms.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"

namespace Tutorial {

namespace {

using GameManager::GameManagerController;

constexpr const char* kIsTutorialDoneKey = "IsTutorialDone";
constexpr const char* kTutorialStepReachedKey = "TutorialStepReached";
// A copy written with every step call, kept for the save format.
constexpr const char* kTutorialStepReachedCopyKey = "tutorialStepReached";
// The world whose first battle shows the automatic summon.
constexpr int kAutoSummonWorld = 2;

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
  // The game manager announces itself once its start-up has loaded the data
  // (and again after the reset button); from then on every battle start is
  // checked for the automatic-summon introduction.
  _initialized.ListenStatic(GameManagerController::OnInitialized,
                            [this](GameManagerController* manager) { OnGameManagerInitialized(manager); });
}

// The controller's first frame: a finished tutorial summons at random from
// the start; a new player's first summons follow the queue.
void TutorialController::Start() {
  if (_isDuplicate) return;
  // A layer switched off by a finished tutorial has its first frame only when
  // something shows it again; what it shows keeps its blocker.
  const bool introShown = AutoSummonFeature && AutoSummonFeature->activeSelf();
  if (_pendingCalls == 0 && !ShownStep() && !introShown) SetBlockerActive(false);
  if (IsTutorialDone()) {
    if (InGamePlayMenuController) InGamePlayMenuController->SetForcedRandomWarrior(GameManager::AllWarriorsEnum::none, false);
    return;
  }
  if (!_summonClicks.listening()) StartForcedWarriors();
}

void TutorialController::OnDestroy() {
  _initialized.Stop();
  _battleStarted.Stop();
  _battleEnded.Stop();
  _returnedToMenu.Stop();
  _progressReset.Stop();
  _summonClicks.Stop();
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

void TutorialController::CallTutorialStep(int step, float delayTime, bool /*showTouchBlock*/) {
  if (_isDuplicate) return;
  // After the reset button a finished tutorial begins again from step 0, and
  // its layer was switched off when it was finished.
  ShowLayer();
  // Step 0 begins the tutorial's first battle, also when a lost one is played again.
  if (step == 0 && !IsTutorialDone()) StartForcedWarriors();
  StartRoutine(StepCall(step, delayTime));
}

engine::Routine TutorialController::StepCall(int step, float delayTime) {
  engine::Debug::Log("Call tutorial step: " + std::to_string(step));
  SetBlockerActive(true);
  {
    // Counted while it waits, also when the wait is cut short by the layer going away.
    struct Pending {
      int& count;
      explicit Pending(int& c) : count(c) { ++count; }
      ~Pending() { --count; }
    } pending(_pendingCalls);
    co_await engine::WaitForSeconds{delayTime};
  }
  const bool held = step >= 0 && step < static_cast<int>(tutorialSteps.size()) && tutorialSteps[step];
  if (!held) {
    EndWithoutStep(step);
    co_return;
  }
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

void TutorialController::EndWithoutStep(int step) {
  engine::Debug::LogWarning("Tutorial step " + std::to_string(step) +
                            " is not in this scene; the tutorial ends here");
  DeactivateAllSteps();
  SetBlockerActive(false);
  SetDone();
  if (InGamePlayMenuController) InGamePlayMenuController->ClearForcedWarrior();
  _summonClicks.Stop();
  Disable();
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

void TutorialController::ShowLayer() {
  if (engine::Transform* layer = transform().parent()) layer->gameObject().SetActive(true);
}

std::string TutorialController::CheckStepsData(const engine::JsonNode& warriorsData) {
  if (!instance) return {};
  for (const TutorialStepController* s : instance->tutorialSteps) {
    if (!s) continue;
    if (std::string problem = s->DataProblem(warriorsData); !problem.empty()) return problem;
  }
  return {};
}

void TutorialController::ResetProgress() {
  SetTutorialStepReached(-1);
  if (GameManagerController::instance) GameManagerController::instance->ResetGame();
}

void TutorialController::SetBlockerActive(bool active) {
  if (tutorialBlockTouchObj) tutorialBlockTouchObj->SetActive(active);
}

bool TutorialController::isBlockerShown() const {
  return tutorialBlockTouchObj && tutorialBlockTouchObj->activeInHierarchy();
}

void TutorialController::DeactivateAllSteps() {
  for (TutorialStepController* s : tutorialSteps) {
    if (s) s->gameObject().SetActive(false);
  }
}

TutorialStepController* TutorialController::ShownStep() const {
  for (TutorialStepController* s : tutorialSteps) {
    if (s && s->gameObject().activeInHierarchy()) return s;
  }
  return nullptr;
}

// --- Forced first summons --------------------------------------------------------

void TutorialController::StartForcedWarriors() {
  _summonClicks.Stop();
  _forcedWarriorIndex = 0;
  if (ForcedWarriorsQueue.empty() || !SummonWarriorButton) return;
  // The button's own summon runs first (it was bound when the HUD was built),
  // so each tap summons the warrior that was queued before the tap.
  _summonClicks.Listen(*SummonWarriorButton, SummonWarriorButton->onClick, [this] { OnSummonClicked(); });
  if (InGamePlayMenuController) {
    InGamePlayMenuController->SetForcedRandomWarrior(ForcedWarriorsQueue[_forcedWarriorIndex], false);
  }
}

void TutorialController::OnSummonClicked() {
  if (_forcedWarriorIndex < static_cast<int>(ForcedWarriorsQueue.size()) - 1) {
    ++_forcedWarriorIndex;
    if (InGamePlayMenuController) {
      InGamePlayMenuController->SetForcedRandomWarrior(ForcedWarriorsQueue[_forcedWarriorIndex], false);
    }
    engine::Debug::Log("Forced warrior index: " + std::to_string(_forcedWarriorIndex));
    return;
  }
  if (InGamePlayMenuController) InGamePlayMenuController->ClearForcedWarrior();
  _summonClicks.Stop();
}

// --- Automatic-summon introduction -------------------------------------------------

void TutorialController::OnGameManagerInitialized(GameManagerController* manager) {
  if (!manager) return;
  // The reset button runs the start-up again: one listener is enough.
  if (manager == _gameManagerController && _battleStarted.listening()) return;
  _gameManagerController = manager;
  _battleStarted.Listen(*manager, manager->OnBattleStarted, [this] { OnBattleStarted(); });
  _battleEnded.Listen(*manager, manager->OnBattleEnded, [this] { PutAutoSummonIntroAway(); });
  _returnedToMenu.Listen(*manager, manager->OnReturnToMainMenu, [this] { PutAutoSummonIntroAway(); });
  _progressReset.Listen(*manager, manager->OnProgressReset, [this] { AbandonRun(); });
}

void TutorialController::OnBattleStarted() {
  GameManagerController* manager = _gameManagerController;
  if (!manager) return;
  // The battle counter is counted up before the event: 1 is the world's first battle.
  if (manager->CurrentWorld() != kAutoSummonWorld || !manager->IsCurrentWorldLastUnlocked() ||
      GameManagerController::CurrentWorldBattleCounter() != 1) {
    return;
  }
  engine::Debug::Log("TutorialController: OnBattleStarted");
  ShowLayer();
  SetBlockerActive(true);
  SetTutorialStepReached(TutorialStepReached() + 1);
  DeactivateAllSteps();
  if (AutoSummonFeature) AutoSummonFeature->SetActive(true);
}

void TutorialController::PutAutoSummonIntroAway() {
  if (!AutoSummonFeature || !AutoSummonFeature->activeSelf()) return;
  AutoSummonFeature->SetActive(false);
  SetBlockerActive(false);
}

void TutorialController::AbandonRun() {
  engine::Debug::Log("TutorialController: the progress was reset");
  StopAllRoutines();
  for (TutorialStepController* s : tutorialSteps) {
    if (s) s->Abandon();
  }
  if (AutoSummonFeature) AutoSummonFeature->SetActive(false);
  _summonClicks.Stop();
  if (InGamePlayMenuController) InGamePlayMenuController->ClearForcedWarrior();
  SetBlockerActive(false);
}

void TutorialController::OnAutoSummonStepPointerDown(const engine::PointerEvent& eventData) {
  if (SummonButton) SummonButton->OnPointerDown(eventData);
}

}  // namespace Tutorial
