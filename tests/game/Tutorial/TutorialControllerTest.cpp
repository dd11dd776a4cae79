/*
 * Tests the tutorial controller on a small hand-built scene: a layer object with the controller, a
 * touch blocker and three steps below it. A call for a step raises the blocker at once, and the
 * step itself starts once its delay has run out in simulated frames, so tests call, advance the
 * scene and then look at the objects, the stored progress and the log. Progress lives in the
 * global settings store, which is wiped before and after each test. A second fixture adds a summon
 * button and a HUD to follow the queue of forced warriors.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Scripts/InGameUI/InGameMenuController.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "Scripts/Tutorial/TutorialStepController.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/StoredSettings.h"
#include "engine/ui/Button.h"

using engine::Debug;
using engine::GameObject;
using GameManager::AllWarriorsEnum;
using Tutorial::TutorialController;
using Tutorial::TutorialStepController;

namespace {

// A step as the game's steps are: its own class name in the log, the
// protected helpers reachable for the test.
class TutorialStep_Test : public TutorialStepController {
 public:
  const char* typeName() const override { return "TutorialStep_Test"; }
  int starts = 0;
  void StartTutorialStep() override {
    ++starts;
    // The base method does the real work of starting, such as switching on the step's objects;
    // without this call the override would only count.
    TutorialStepController::StartTutorialStep();
  }
  using TutorialStepController::HideBlockingObject;
  using TutorialStepController::HideTutorialCanvas;
};

// The tutorial layer holds the controller, the blocker and three steps.
class TutorialControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    // The store and the clock outlive a single test, so both are reset before the controller
    // exists and can read them.
    store().DeleteAll();
    scene = std::make_unique<engine::Scene>();
    layer = scene->CreateGameObject("TutorialLayer");
    blocker = scene->CreateGameObject("TutorialBlockTouch", &layer->transform());
    blocker->SetActive(false);
    controller = scene->CreateGameObject("TutorialController", &layer->transform())->AddComponent<TutorialController>();
    controller->tutorialBlockTouchObj = blocker;
    for (int i = 0; i < 3; ++i) {
      GameObject* go = scene->CreateGameObject("TutorialStep_" + std::to_string(i), &layer->transform());
      go->SetActive(false);
      steps.push_back(go->AddComponent<TutorialStep_Test>());
      // The position in this list is the step number: ActivateTutorialStep(1, ...) starts
      // steps[1].
      controller->tutorialSteps.push_back(steps.back());
    }
  }
  void TearDown() override {
    // The scene goes first, so that anything its objects might store while being destroyed is
    // wiped as well.
    scene.reset();
    store().DeleteAll();
  }
  static engine::StoredSettings& store() { return engine::StoredSettings::instance(); }

  void Advance(float seconds) {
    // Adding 0.5 rounds to the nearest frame, since a float product just below a whole number
    // would otherwise lose one. Advance(0.6f) runs 36 frames and Advance(1.0f / 60) runs 1.
    const int frames = static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 0; i < frames; ++i) scene->Step(1.0f / 60);
  }
  std::vector<bool> StepsShown() const {
    std::vector<bool> shown;
    // Reads each step's own flag, so the result stays the same when the whole layer is switched
    // off.
    for (auto* s : steps) shown.push_back(s->gameObject().activeSelf());
    return shown;
  }

  // Owns all the objects; the raw pointers below are valid only until TearDown resets it.
  std::unique_ptr<engine::Scene> scene;
  GameObject* layer = nullptr;
  GameObject* blocker = nullptr;
  TutorialController* controller = nullptr;
  std::vector<TutorialStep_Test*> steps;
};

TEST_F(TutorialControllerTest, ProgressIsReadFromTheStoredSettings) {
  EXPECT_EQ(TutorialController::instance, controller);
  // -1 means that no step has been reached. The tutorial is then neither done nor active: being
  // active takes a reached step as well as a done flag that is not 1.
  EXPECT_EQ(TutorialController::TutorialStepReached(), -1);
  EXPECT_FALSE(TutorialController::IsTutorialDone());
  EXPECT_FALSE(TutorialController::IsTutorialActive());

  // The scene has only steps 0 to 2, yet 5 is stored as given: the setter does not check the
  // number against the list.
  TutorialController::SetTutorialStepReached(5);
  EXPECT_EQ(store().GetInt("TutorialStepReached"), 5);
  EXPECT_TRUE(TutorialController::IsTutorialActive());
  EXPECT_TRUE(TutorialController::IsCurrentTutorialStep(5));
  EXPECT_FALSE(TutorialController::IsCurrentTutorialStep(4));

  TutorialController::SetDone();
  EXPECT_EQ(store().GetInt("IsTutorialDone"), 1);
  EXPECT_TRUE(TutorialController::IsTutorialDone());
  EXPECT_FALSE(TutorialController::IsTutorialActive());

  store().SetInt("IsTutorialDone", 2);  // only 1 is yes
  EXPECT_TRUE(TutorialController::IsTutorialActive());

  // Without a game manager the reset only forgets the step.
  TutorialController::ResetProgress();
  EXPECT_EQ(TutorialController::TutorialStepReached(), -1);
  EXPECT_FALSE(TutorialController::IsTutorialActive());
}

TEST_F(TutorialControllerTest, AStepCallShowsTheBlockerAtOnceAndStartsTheStepAfterItsDelay) {
  GameObject* hint = scene->CreateGameObject("Hint");
  hint->SetActive(false);
  steps[1]->TutorialObjectsToActivate = {hint};
  // Step 2 is shown beforehand so that the start of step 1 has something to hide.
  steps[2]->gameObject().SetActive(true);

  Debug::Capture log;
  TutorialController::ActivateTutorialStep(1, 1.0f, false);
  EXPECT_TRUE(log.Contains("Call tutorial step: 1"));
  EXPECT_TRUE(blocker->activeSelf());  // whatever showTouchBlock says

  Advance(0.5f);
  // The call alone does not move the progress; that happens together with the start, when the
  // delay ends. The 30 frames here and the 36 below make 1.1 s, past the delay of 1 s.
  EXPECT_EQ(TutorialController::TutorialStepReached(), -1);
  EXPECT_EQ(steps[1]->starts, 0);

  Advance(0.6f);
  EXPECT_EQ(TutorialController::TutorialStepReached(), 1);
  EXPECT_EQ(store().GetInt("tutorialStepReached", -7), 1);
  EXPECT_EQ(steps[1]->starts, 1);
  EXPECT_EQ(StepsShown(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_TRUE(log.Contains("Tutorial step started: TutorialStep_Test"));
  EXPECT_TRUE(log.Contains("ShowTutorialCanvas: TutorialStep_Test"));
  EXPECT_TRUE(log.Contains("ShowBlockingObject: TutorialStep_Test"));
}

TEST_F(TutorialControllerTest, PendingCallsEachActWhenTheirOwnDelayEnds) {
  TutorialController::ActivateTutorialStep(2, 1.0f, true);
  // This call is made later but is due earlier, at 0.5 s against 1.0 s, and neither call cancels
  // the other. Step 0 is therefore up at 0.6 s and step 2 replaces it by 1.1 s: the last delay to
  // end wins, not the last call.
  controller->CallTutorialStep(0, 0.5f, true);
  Advance(0.6f);
  EXPECT_EQ(TutorialController::TutorialStepReached(), 0);
  EXPECT_EQ(StepsShown(), (std::vector<bool>{true, false, false}));
  Advance(0.5f);
  EXPECT_EQ(TutorialController::TutorialStepReached(), 2);
  EXPECT_EQ(StepsShown(), (std::vector<bool>{false, false, true}));
}

TEST_F(TutorialControllerTest, ExecutingAStepMovesPastItAndHidesEveryStep) {
  TutorialController::ActivateTutorialStep(1, 0, true);
  Advance(1.0f / 60);
  ASSERT_EQ(StepsShown(), (std::vector<bool>{false, true, false}));

  Debug::Capture log;
  // With the blocker taken down here, finding it active further on proves that executing the step
  // raises it again.
  steps[1]->HideBlockingObject();
  EXPECT_FALSE(blocker->activeSelf());
  EXPECT_TRUE(log.Contains("HideBlockingObject: TutorialStep_Test"));

  steps[1]->ExecuteTutorialStep();
  EXPECT_TRUE(log.Contains("Tutorial step Executed: TutorialStep_Test"));
  // Executing step 1 stores 1 + 1 = 2 as the progress, but that alone starts nothing.
  EXPECT_EQ(TutorialController::TutorialStepReached(), 2);
  EXPECT_TRUE(blocker->activeSelf());
  EXPECT_EQ(StepsShown(), (std::vector<bool>{false, false, false}));
  // The next step is the executed step's to call.
  Advance(1);
  EXPECT_EQ(steps[2]->starts, 0);
}

TEST_F(TutorialControllerTest, DisableHidesTheWholeLayerAndTheCanvasIsTheHierarchyRoot) {
  steps[0]->HideTutorialCanvas();
  EXPECT_FALSE(layer->activeSelf());
  // The layer has to be on again, or the check after Disable() would pass without Disable() doing
  // anything.
  layer->SetActive(true);

  TutorialController::Disable();
  EXPECT_FALSE(layer->activeSelf());
  // The controller keeps its own active flag and is hidden only through its parent, so switching
  // the layer on brings it back.
  EXPECT_TRUE(controller->gameObject().activeSelf());
}

TEST_F(TutorialControllerTest, ASecondControllerRemovesItsOwnObject) {
  GameObject* other = scene->CreateGameObject("TutorialController (copy)");
  other->AddComponent<TutorialController>();
  // The handle reads as null once the object is destroyed, whereas the raw pointer would dangle
  // after the next frame.
  engine::Handle<GameObject> handle(other);
  EXPECT_EQ(TutorialController::instance, controller);
  Advance(1.0f / 60);
  EXPECT_EQ(handle.get(), nullptr);
  EXPECT_EQ(TutorialController::instance, controller);
}

TEST_F(TutorialControllerTest, ACallForAStepTheSceneDoesNotHoldEndsTheTutorialInsteadOfLeavingTheBlockerUp) {
  Debug::Capture log;
  // The last step has index 2, so 3 is the first number out of range. The blocker still goes up
  // with the call, and ending the tutorial has to take it down again.
  TutorialController::ActivateTutorialStep(3, 0.5f, true);
  EXPECT_TRUE(blocker->activeSelf());
  Advance(0.6f);
  EXPECT_TRUE(log.Contains("Tutorial step 3 is not in this scene; the tutorial ends here"));
  EXPECT_TRUE(TutorialController::IsTutorialDone());
  EXPECT_FALSE(blocker->activeSelf());
  EXPECT_FALSE(layer->activeSelf());
  EXPECT_EQ(StepsShown(), (std::vector<bool>{false, false, false}));
}

TEST_F(TutorialControllerTest, AStepCallBringsBackALayerSwitchedOffByAFinishedTutorial) {
  TutorialController::Disable();
  ASSERT_FALSE(layer->activeSelf());
  TutorialController::ActivateTutorialStep(0, 0, true);
  // The layer is back before any frame has run, so the call itself switches it on, not the start
  // of the step.
  EXPECT_TRUE(layer->activeSelf());
  Advance(1.0f / 60);
  EXPECT_EQ(steps[0]->starts, 1);
  EXPECT_EQ(TutorialController::TutorialStepReached(), 0);
}

// The summon button as the HUD builds it: its own summon is bound first and
// takes the warrior forced at the moment of the tap.
class ForcedWarriorsTest : public TutorialControllerTest {
 protected:
  void SetUp() override {
    TutorialControllerTest::SetUp();
    hud = scene->CreateGameObject("InGameMenuHolder")->AddComponent<InGameUI::InGameMenuController>();
    summon = scene->CreateGameObject("SummonButton")->AddComponent<engine::Button>();
    // Were this bound after the controller's listener, the queue would already have moved on and
    // the first tap would record warrior_5_rare.
    summon->onClick.Subscribe([this] { summoned.push_back(hud->_forcedRandomWarrior); });
    controller->SummonWarriorButton = summon;
    controller->InGamePlayMenuController = hud;
    // One warrior appears twice, so the tests can tell that the position in the queue decides and
    // not the warrior's value.
    controller->ForcedWarriorsQueue = {AllWarriorsEnum::warrior_2_common, AllWarriorsEnum::warrior_5_rare,
                                       AllWarriorsEnum::warrior_2_common};
  }
  InGameUI::InGameMenuController* hud = nullptr;
  engine::Button* summon = nullptr;
  std::vector<AllWarriorsEnum> summoned;
};

TEST_F(ForcedWarriorsTest, TheFirstSummonsFollowTheQueueThenTheyAreRandomAndTheListenerIsGone) {
  Debug::Capture log;
  Advance(1.0f / 60);  // the controller's first frame
  EXPECT_EQ(hud->_forcedRandomWarrior, AllWarriorsEnum::warrior_2_common);
  EXPECT_TRUE(controller->isForcingWarriors());

  // Each tap records the current warrior and then the controller forces the next. The third tap
  // uses up the queue, so no index 3 is logged, the forced warrior becomes none and the fourth tap
  // records that.
  for (int i = 0; i < 4; ++i) summon->onClick.Invoke();
  EXPECT_EQ(summoned, (std::vector<AllWarriorsEnum>{AllWarriorsEnum::warrior_2_common, AllWarriorsEnum::warrior_5_rare,
                                                    AllWarriorsEnum::warrior_2_common, AllWarriorsEnum::none}));
  EXPECT_TRUE(log.Contains("Forced warrior index: 1"));
  EXPECT_TRUE(log.Contains("Forced warrior index: 2"));
  EXPECT_FALSE(log.Contains("Forced warrior index: 3"));
  EXPECT_FALSE(controller->isForcingWarriors());

  // Nobody listens any more: a warrior forced from elsewhere stays.
  hud->SetForcedRandomWarrior(AllWarriorsEnum::warrior_4_epic, false);
  summon->onClick.Invoke();
  EXPECT_EQ(hud->_forcedRandomWarrior, AllWarriorsEnum::warrior_4_epic);
}

TEST_F(ForcedWarriorsTest, ATutorialBattleBegunAgainFromStepZeroStartsTheQueueOver) {
  Advance(1.0f / 60);
  summon->onClick.Invoke();
  summon->onClick.Invoke();
  ASSERT_EQ(controller->forcedWarriorIndex(), 2);

  TutorialController::ActivateTutorialStep(0, 0, true);
  // No frame has run since the call, so the queue is rewound by the call for step 0 itself and not
  // by the step's later start.
  EXPECT_EQ(controller->forcedWarriorIndex(), 0);
  EXPECT_EQ(hud->_forcedRandomWarrior, AllWarriorsEnum::warrior_2_common);
  summon->onClick.Invoke();
  EXPECT_EQ(summoned.back(), AllWarriorsEnum::warrior_2_common);
  EXPECT_EQ(hud->_forcedRandomWarrior, AllWarriorsEnum::warrior_5_rare);
}

TEST_F(ForcedWarriorsTest, AFinishedTutorialSummonsAtRandomFromTheFirstFrame) {
  TutorialController::SetDone();
  // A forced warrior and a visible blocker are left over on purpose, so that the first frame of a
  // finished tutorial has to clear both.
  hud->SetForcedRandomWarrior(AllWarriorsEnum::warrior_3_common, false);
  blocker->SetActive(true);
  Advance(1.0f / 60);
  EXPECT_EQ(hud->_forcedRandomWarrior, AllWarriorsEnum::none);
  EXPECT_FALSE(controller->isForcingWarriors());
  EXPECT_FALSE(blocker->activeSelf());
  summon->onClick.Invoke();
  EXPECT_EQ(summoned, (std::vector<AllWarriorsEnum>{AllWarriorsEnum::none}));
}

}  // namespace
