/*
 * Tests the tutorial in the running battle scene: the paused first battle, the one-time
 * introduction of automatic summoning in world 2, and the check of the steps' data at start-up.
 * Taps are sent to the event system at an object's centre, and RaycastTop tells which object would
 * receive them, so the tests see the layering of targets and blocker as well as their active
 * flags. Tests of the introduction first store a finished tutorial, then launch, and then start a
 * battle in world 2. The data tests instead look at what start-up did before any step could begin.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "game/Scene/GameSceneFixture.h"
#include "Scene/TutorialStateDump.h"
#include "Scripts/GameManager/WarriorDeckSlotController.h"
#include "Scripts/InGameUI/InGameMenuController.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "Scripts/Tutorial/TutorialStep_1.h"
#include "Scripts/Tutorial/TutorialStepController.h"
#include "Scripts/WarriorScripts/WarriorsTowerController.h"
#include "engine/json/JsonNode.h"
#include "engine/core/Random.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace {

using GameManager::GameManagerController;
using Tutorial::TutorialController;

// The real game, driven as a finger would: taps land where the object shows
// and go through the event system, so a tap the blocker or an overlay would
// take never reaches the control under it.
class TutorialScene : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    engine::Random::Seed(11);
  }

  InGameUI::InGameMenuController& hud() { return *gm().InGameMenuHolder->GetComponent<InGameUI::InGameMenuController>(); }
  // The topmost thing a finger would touch at the object's centre.
  engine::GameObject* TouchedAt(engine::GameObject* object) { return events().RaycastTop(Centre(object)); }
  // The point is taken once, before the press, so the release lands on the same spot even if the
  // object moves or hides in between. A frame runs after each half to let the handlers take
  // effect. Declared here, this Tap hides the one of the fixture that takes a name.
  void Tap(engine::GameObject* object) {
    const engine::Vector2 at = Centre(object);
    events().PointerDown(at);
    Frames(1);
    events().PointerUp(at);
    Frames(1);
  }
  // World 2 reached as the furthest world, and its first battle started from
  // the menu: where the automatic-summon introduction shows.
  void StartFirstBattleOfWorldTwo() {
    // Needs a launched game with the tutorial done. World 3 stays locked, which keeps world 2 the
    // furthest one, and the world is set before the battle starts because the introduction depends
    // on it.
    gm().UnlockWorld(1);
    gm().UnlockWorld(2);
    gm().SetWorld(2);
    gm().StartBattleClicked();
    RunUntil([&] { return gm().hasBattleStarted; }, 2);
  }
};

TEST_F(TutorialScene, TheTutorialBattleStandsPausedUntilTheSummonTargetIsTapped) {
  Launch();
  // No button is pressed here: for a new player, step 0 of the tutorial starts the battle.
  RunUntil([&] { return gm().hasBattleStarted; }, 2);
  ASSERT_TRUE(gm().hasBattleStarted);
  RunUntil([&] { return Named("TutorialStep_1")->activeInHierarchy(); }, 2);
  ASSERT_TRUE(Named("TutorialStep_1")->activeInHierarchy());

  EXPECT_TRUE(gm().isGamePaused);
  EXPECT_FALSE(Named("PauseButton")->activeSelf());
  EXPECT_EQ(TutorialController::TutorialStepReached(), 1);
  // Over the summon button, the step's target takes the tap; elsewhere the blocker.
  engine::GameObject* target = Named("TutorialStep_1_Target");
  ASSERT_TRUE(target->activeInHierarchy());
  // The target lies over the real summon button and takes its taps, while a spot outside it, such
  // as the coin bar, belongs to the blocker.
  EXPECT_EQ(TouchedAt(Named("SummonButton")), target);
  EXPECT_EQ(TouchedAt(Named("CoinsInGameBar")), Named("TutorialBlockTouch"));
  RunFor(2);
  EXPECT_TRUE(gm().isGamePaused) << "the battle waits for the tap";

  // One tap does several things at once: it ends the pause, hides the overlay and the blocker, and
  // moves the step number to 2, although step 2 is not on screen yet.
  Tap(target);
  EXPECT_FALSE(gm().isGamePaused);
  EXPECT_EQ(TutorialController::TutorialStepReached(), 2);
  EXPECT_FALSE(Named("TutorialBlockTouch")->activeSelf());
  EXPECT_FALSE(Named("TutorialStep_1")->activeSelf());
  RunFor(1);
  ASSERT_FALSE(gm().warriorDeckSlotControllersList.empty());
  // The forced queue gave warrior_1_common for this summon and now has warrior_2_common as the
  // next one.
  EXPECT_EQ(gm().warriorDeckSlotControllersList[0]->warriorID, "warrior_1_common");
  EXPECT_EQ(hud()._forcedRandomWarrior, GameManager::AllWarriorsEnum::warrior_2_common);
  // Now the real summon button takes taps.
  EXPECT_EQ(TouchedAt(Named("SummonButton"))->name(), "SummonButton");

  // Read just before the win, so the difference is the tutorial's reward and nothing collected
  // earlier in the battle.
  const std::int64_t gemsBefore = gm().Gems();
  gm().WinGame();
  EXPECT_EQ(gm().Gems(), gemsBefore + Tutorial::TutorialStep_1::kBattleEndGems);
  EXPECT_TRUE(Named("PauseButton")->activeSelf());
  // No frame has run since WinGame, so the blocker comes up with the win itself and leaves no gap
  // for a tap before the next step shows.
  EXPECT_TRUE(Named("TutorialBlockTouch")->activeSelf()) << "the next step is on its way";
}

TEST_F(TutorialScene, TheStateDumpNamesTheShownStepAndTheBlocker) {
  Launch();
  RunUntil([&] { return Named("TutorialStep_1")->activeInHierarchy(); }, 3);
  nlohmann::ordered_json state = Scene::TutorialStateDump::Collect();
  // ordered_json compares its keys in order too, so this fixes the order of the dump as well as
  // its values.
  EXPECT_EQ(state, (nlohmann::ordered_json{{"step", 1},
                                           {"done", false},
                                           {"active", true},
                                           {"overlay", "TutorialStep_1"},
                                           {"blockerShown", true},
                                           {"autoSummonIntroShown", false}}));
  // After the tap the number is already 2 while no overlay is up: the step reached and the step
  // shown are separate facts in the dump.
  Tap(Named("TutorialStep_1_Target"));
  state = Scene::TutorialStateDump::Collect();
  EXPECT_EQ(state["overlay"], nullptr);
  EXPECT_EQ(state["blockerShown"], false);
  EXPECT_EQ(state["step"], 2);
}

// The automatic summon is shown once: in the first battle of world 2 while
// world 2 is the furthest world reached.
class AutoSummonIntro : public TutorialScene,
                        public ::testing::WithParamInterface<std::tuple<int, bool, int, bool>> {};

TEST_P(AutoSummonIntro, ShowsOnlyInTheFirstBattleOfWorldTwoAsTheLastUnlockedWorld) {
  // The parameters are the world to play, whether world 3 is unlocked as well, the battles already
  // counted in that world, and whether the introduction must show.
  const auto [world, worldThreeUnlocked, earlierBattles, shown] = GetParam();
  PresetTutorialDone();
  // Written after the preset, so that 11 is the number that counts, and before Launch, so that
  // start-up finds it.
  engine::StoredSettings::instance().SetInt("TutorialStepReached", 11);
  Launch();
  // A finished tutorial switches its layer off, so the introduction has to switch it on again by
  // itself.
  ASSERT_FALSE(Named("TutorialLayer")->activeSelf());
  // Worlds are unlocked from 1 upward; for world 2 that means 1 and then 2. World 3 is added
  // separately, to make a later world the furthest while world 2 is played.
  for (int w = 1; w <= world; ++w) gm().UnlockWorld(w);
  if (worldThreeUnlocked) gm().UnlockWorld(3);
  gm().SetWorld(world);
  // The counter is raised before the battle starts: with one earlier battle, the start below is
  // the second in that world.
  for (int i = 0; i < earlierBattles; ++i) GameManagerController::IncrementWorldBattleCounter(world);

  gm().StartBattleClicked();
  RunUntil([&] { return gm().hasBattleStarted; }, 2);
  ASSERT_TRUE(gm().hasBattleStarted);
  Frames(2);  // the layer's own first frame, when it was off until now
  EXPECT_EQ(Named("AutoSummonFeature")->activeInHierarchy(), shown);
  EXPECT_EQ(Named("TutorialBlockTouch")->activeInHierarchy(), shown);
  // Showing the introduction moves the stored step from 11 to 12; where it does not show, the
  // number must stay 11.
  EXPECT_EQ(TutorialController::TutorialStepReached(), shown ? 12 : 11);
}

// The first row meets all the conditions; each row after it breaks at least one of them, as its
// note tells.
INSTANTIATE_TEST_SUITE_P(Worlds, AutoSummonIntro,
                         ::testing::Values(std::make_tuple(2, false, 0, true),    // the first battle there
                                           std::make_tuple(2, false, 1, false),   // a second battle
                                           std::make_tuple(2, true, 0, false),    // a later world reached
                                           std::make_tuple(1, false, 0, false),   // another world
                                           std::make_tuple(3, false, 0, false)));

TEST_F(TutorialScene, HoldingTheIntroductionsTargetSwitchesAutomaticSummoningOnAndLettingGoPutsItAway) {
  PresetTutorialDone();
  Launch();
  StartFirstBattleOfWorldTwo();
  Frames(2);
  ASSERT_TRUE(Named("TutorialBlockTouch")->activeInHierarchy());
  engine::GameObject* target = Named("AutoSummonFeature_Target");
  ASSERT_TRUE(target->activeInHierarchy());
  EXPECT_EQ(TouchedAt(Named("SummonButton")), target);

  const engine::Vector2 at = Centre(target);
  // The press is sent by itself instead of through Tap, because the finger has to stay down while
  // time passes.
  events().PointerDown(at);
  // The target passes the press on to the battle screen, which then measures the hold as if its
  // own button were held.
  EXPECT_TRUE(hud().isSummonPointerDown());
  // 1.1 s is long enough for the hold to switch automatic summoning on.
  RunFor(1.1f);
  EXPECT_TRUE(hud().autoSummonActive());
  events().PointerUp(at);
  Frames(1);
  EXPECT_FALSE(Named("AutoSummonFeature")->activeInHierarchy());
  EXPECT_FALSE(Named("TutorialBlockTouch")->activeInHierarchy());
  EXPECT_TRUE(hud().autoSummonActive()) << "letting go keeps automatic summoning on";
}

TEST_F(TutorialScene, ATapOutsideTheIntroductionPutsItAwayWithoutSummoning) {
  PresetTutorialDone();
  Launch();
  StartFirstBattleOfWorldTwo();
  ASSERT_TRUE(Named("AutoSummonFeature")->activeInHierarchy());
  const int food = gm().CurrentFood();
  // The coin bar lies under the blocker, so it is the blocker that gets this tap.
  Tap(Named("CoinsInGameBar"));
  EXPECT_FALSE(Named("AutoSummonFeature")->activeInHierarchy());
  EXPECT_FALSE(Named("TutorialBlockTouch")->activeInHierarchy());
  EXPECT_FALSE(hud().autoSummonActive());
  // Food may grow during the tap's frames, so equality would be too strict; a drop would mean that
  // a summon was paid for.
  EXPECT_GE(gm().CurrentFood(), food);
}

// A player who never touches the screen: the introduction goes when the
// battle ends, lost or left, so the end popup and the menu take taps again.
TEST_F(TutorialScene, AnIntroductionNobodyTouchedGoesWhenTheBattleEnds) {
  for (const bool surrender : {false, true}) {
    SCOPED_TRACE(surrender ? "surrendered" : "lost");
    // The second pass must again be the first battle of world 2, so the worlds and battle counts
    // stored by the first pass are wiped before the game is built anew.
    engine::StoredSettings::instance().DeleteAll();
    PresetTutorialDone();
    Relaunch();
    StartFirstBattleOfWorldTwo();
    Frames(2);
    ASSERT_TRUE(Named("AutoSummonFeature")->activeInHierarchy());
    // The control the player needs next, which a blocker left behind would cover.
    engine::GameObject* next = nullptr;
    if (surrender) {
      gm().ReturnToMainMenu();
      next = Named("BattleButton");
      RunFor(1.0f);
    } else {
      // Far more damage than the tower can take, so the battle is lost by the ordinary route. The
      // end popup then needs time to appear, hence the wait of up to 10 s.
      gm().warriorsTowerControllerInst->Damage(1e9f);
      next = Named("CollectButton");
      RunUntil([&] { return next->activeInHierarchy(); }, 10);
      ASSERT_TRUE(next->activeInHierarchy());
    }
    EXPECT_FALSE(Named("AutoSummonFeature")->activeInHierarchy());
    EXPECT_FALSE(Named("TutorialBlockTouch")->activeInHierarchy());
    // The active flags above cover two known objects; the hit test also shows that nothing else
    // lies over the control.
    EXPECT_EQ(TouchedAt(next), next);
  }
}

// A step that needs a warrior the data does not have.
class StepNeedingAWarrior : public Tutorial::TutorialStepController {
 public:
  // The text returned here reaches gm().dataError() word for word, as the test below checks.
  std::string DataProblem(const engine::JsonNode& warriorsData) const override {
    return warriorsData.Has("warrior_9_common") ? "" : "JSON/warriorsData: warrior_9_common: missing";
  }
};

TEST_F(TutorialScene, AStepsDataProblemStopsTheStartUpLikeABrokenDataFile) {
  // The scene is built by hand instead of through Launch, because the extra step must be in the
  // list before the first frames run the data check.
  scene_ = std::make_unique<engine::Scene>();
  Scene::BuildGameScene(*scene_);
  engine::GameObject* extra = scene_->CreateGameObject("TutorialStep_Extra", &Named("TutorialLayer")->transform());
  extra->SetActive(false);
  // Being a child of the layer is not what gets a step checked here; the test enters it in
  // tutorialSteps explicitly.
  TutorialController::instance->tutorialSteps.push_back(extra->AddComponent<StepNeedingAWarrior>());
  Frames(3);

  EXPECT_FALSE(gm().isDataLoaded);
  EXPECT_EQ(gm().dataError(), "JSON/warriorsData: warrior_9_common: missing");
  EXPECT_FALSE(gm().isStartingBattle()) << "no tutorial step was started";
  // The number is still -1, so the data check ran before step 0 could start a battle.
  EXPECT_EQ(TutorialController::TutorialStepReached(), -1);
}

TEST_F(TutorialScene, TheRealStepsFindWhatTheyNeedInTheData) {
  Launch();
  EXPECT_TRUE(gm().isDataLoaded) << gm().dataError();
  // The same check as at start-up, run on the game's own data, so a warrior renamed in the data
  // but not in a step is noticed here.
  EXPECT_EQ(TutorialController::CheckStepsData(gm().warriorsData), "");
}

}  // namespace
