#pragma once

#include <string>
#include <vector>

#include "Scripts/GameManager/GameTypes.h"
#include "Scripts/Tutorial/TutorialListener.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerEvent.h"

namespace engine {
class Button;
class JsonNode;
class GameObject;
class Selectable;
}  // namespace engine
namespace GameManager {
class GameManagerController;
}
namespace InGameUI {
class InGameMenuController;
}

namespace Tutorial {

class TutorialStepController;

// The tutorial's chain of numbered steps (0 to 10). Each step is a component
// on its own overlay; a step is called after a delay, shows itself above the
// full-screen touch blocker and, once the player has done what it asks,
// reports itself done and calls its successor. The progress lives in the
// stored settings, so the statics below work before and without a scene.
//
// The controller also makes the first summons of a new player produce the
// warriors of ForcedWarriorsQueue, and shows the automatic summon once, in
// the first battle of world 2.
//
// The controller sits on an object whose parent is the whole tutorial layer.
class TutorialController : public engine::Component {
 public:
  static inline TutorialController* instance = nullptr;

  // --- Set by the scene ---------------------------------------------------------
  // The steps in step order (index = step number), and the blocker that
  // swallows touches while no step takes input.
  std::vector<TutorialStepController*> tutorialSteps;
  engine::GameObject* tutorialBlockTouchObj = nullptr;
  // The overlay that shows the automatic summon, in world 2.
  engine::GameObject* AutoSummonFeature = nullptr;
  // The HUD's summon control: its press and release (the long press) and its tap.
  engine::Selectable* SummonButton = nullptr;
  engine::Button* SummonWarriorButton = nullptr;
  // What the tutorial's first summons produce, in order.
  std::vector<GameManager::AllWarriorsEnum> ForcedWarriorsQueue;
  InGameUI::InGameMenuController* InGamePlayMenuController = nullptr;

  const char* typeName() const override { return "TutorialController"; }

  void Awake() override;
  void Start() override;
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
  // The first problem a step finds in the warriors data (see
  // TutorialStepController::DataProblem); empty when the tutorial can be played.
  static std::string CheckStepsData(const engine::JsonNode& warriorsData);
  // Forgets the tutorial progress and wipes the saved game, for a tutorial
  // left unfinished in an earlier run.
  static void ResetProgress();

  // Bound to the hold target of the automatic-summon overlay: the press goes
  // on to the real summon control, so holding the target starts its long press.
  void OnAutoSummonStepPointerDown(const engine::PointerEvent& eventData);

  void SetBlockerActive(bool active);
  bool isBlockerShown() const;
  void DeactivateAllSteps();
  // The step whose overlay shows now, or null.
  TutorialStepController* ShownStep() const;
  int forcedWarriorIndex() const { return _forcedWarriorIndex; }
  bool isForcingWarriors() const { return _summonClicks.listening(); }

 private:
  engine::Routine StepCall(int step, float delayTime);
  void ShowLayer();
  // From the first queued warrior again: the tutorial's first battle.
  void StartForcedWarriors();
  void OnSummonClicked();
  void OnGameManagerInitialized(GameManager::GameManagerController* manager);
  void OnBattleStarted();
  // The battle is over (won, lost or left): an introduction nobody touched
  // must not stay over the end popup or the menu.
  void PutAutoSummonIntroAway();
  // The reset button: nothing of the old run may show or wait any longer, or
  // it would act on the new run's screens (a hint, a listener to the battle
  // tab, a step call on its way, the forced summons).
  void AbandonRun();
  // A call for a step the scene does not hold: without it the chain could
  // never go on, so the tutorial ends here instead of leaving the blocker up.
  void EndWithoutStep(int step);

  bool _isDuplicate = false;
  int _forcedWarriorIndex = 0;
  // Step calls still waiting out their delay.
  int _pendingCalls = 0;
  GameManager::GameManagerController* _gameManagerController = nullptr;
  TutorialListener _initialized;
  TutorialListener _battleStarted;
  TutorialListener _battleEnded;
  TutorialListener _returnedToMenu;
  TutorialListener _summonClicks;
  TutorialListener _progressReset;
};

}  // namespace Tutorial
