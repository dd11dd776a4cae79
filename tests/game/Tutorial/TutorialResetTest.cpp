/*
 * Plays the main menu by simulated taps and checks what a progress reset leaves behind. The
 * fixture's tap helpers wait until an object is the topmost one at its centre, press it and
 * release it, and the longer helpers chain such taps into a chest opening, a tutorial run or the
 * reset itself. The parameterised test first lets a case bring the game somewhere, then resets,
 * checks the screen and plays the tutorial again up to its third step. Two further tests measure
 * the tutorial's bubbles on screen and check that the double pace is forgotten. Stored settings
 * have to be written before Launch in the cases that skip the tutorial.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Scene/GameSceneFixture.h"
#include "Scene/MainMenuStateDump.h"
#include "Scripts/GameManager/GameOverPopUpController.h"
#include "Scripts/InGameUI/InGameMenuController.h"
#include "Scripts/InGameUI/SpeedButtonController.h"
#include "Scripts/Utilities/GlobalVars.h"
#include "Scripts/MainMenuUI/BattleMenuController.h"
#include "Scripts/MainMenuUI/ChestOpenRewardPopup.h"
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/UpgradeWarriorsMenuController.h"
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/WarriorUpgradeCellController.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using Tutorial::TutorialController;

// The reset button, pressed from wherever the player can reach it, starts the
// new progress on the battle tab with nothing of the old one left on screen
// or waiting, so the restarted tutorial can be played through its first
// battle into the world reward.
class TutorialReset : public GameSceneFixture {
 public:
  // The cases below prepare the game through these.
  using GameSceneFixture::Launch;
  using GameSceneFixture::Named;
  using GameSceneFixture::RunFor;

  // The base fixture goes first. The fixed seed then makes draws from engine::Random repeat from
  // run to run, so a chest or reward does not change between two runs of the same test.
  void SetUp() override {
    GameSceneFixture::SetUp();
    engine::Random::Seed(7);
  }

  // The lookup is dereferenced unchecked, so call this only after Launch has put the main menu
  // into the scene.
  MainMenuUI::UpgradeWarriorsMenuController& warriorsMenu() {
    return *scene().FindObjectOfType<MainMenuUI::UpgradeWarriorsMenuController>(true);
  }
  // A null root gives null, as does a name that is not found. Calls can therefore be nested, as in
  // Child(Named("InfoPopup"), "Close_Button"), without checking the outer object first.
  engine::GameObject* Child(engine::GameObject* root, const std::string& name) {
    engine::Transform* found = root ? root->transform().FindDeep(name) : nullptr;
    return found ? &found->gameObject() : nullptr;
  }
  // Being active is not enough: an object lying under a popup is active too, but the raycast at
  // its centre then returns the popup's object and the answer is false. Null is answered with
  // false as well.
  bool TakesTap(engine::GameObject* object) {
    return object && object->activeInHierarchy() && events().RaycastTop(Centre(object)) == object;
  }
  // The assertion leaves only this helper, not the test that called it, so a caller that must not
  // go on has to look at HasFailure itself.
  void TapObject(engine::GameObject* object) {
    ASSERT_TRUE(TakesTap(object)) << (object ? object->name() : std::string("null")) << " does not take the tap";
    // The point is taken before the press, so the release lands on the same spot even if the press
    // moves or hides the object.
    const engine::Vector2 at = Centre(object);
    events().PointerDown(at);
    Frames(1);
    events().PointerUp(at);
    Frames(1);
  }
  // The result of the wait is not looked at here: after the time limit the tap is tried all the
  // same.
  void TapWhenReady(const std::string& name, float seconds) {
    RunUntil([&] { return TakesTap(Named(name)); }, seconds);
    Tap(name);
  }
  // Taps the chest opening popup through to its summary and closes it.
  void TapThroughTheChest() {
    auto* menu = scene().FindObjectOfType<MainMenuUI::BattleMenuController>(true);
    // Looked up afresh on each call, because the popup does not exist until the chest opens. Until
    // then the answer is null, which TakesTap turns into false.
    auto close = [menu]() -> engine::GameObject* {
      return menu->openRewardPopup() ? menu->openRewardPopup()->CloseButton : nullptr;
    };
    // At most 20 rounds of 1.5 s, so 30 s of game time. A round in which the prize area cannot be
    // tapped just waits, which lets an animation finish. If the button still does not take the tap
    // after that, TapObject below reports it.
    for (int i = 0; i < 20 && !TakesTap(close()); ++i) {
      if (TakesTap(Named("NextPrizeArea"))) Tap("NextPrizeArea");
      RunFor(1.5f);
    }
    TapObject(close());
  }
  // Gives null for a warrior who has no cell in the collection; Child and TapObject both accept
  // that, and the latter fails the test with it.
  engine::GameObject* Cell(const std::string& warriorId) {
    for (MainMenuUI::WarriorUpgradeCellController* cell : warriorsMenu().collectionCells()) {
      if (cell->WarriorId() == warriorId) return &cell->gameObject();
    }
    return nullptr;
  }

  // A new player led to the level-up, who has watched it and closed its popup:
  // the tutorial's free phase, on the warriors tab.
  void PlayTheTutorialToItsLevelUp() {
    // The order is the tutorial's own, as each target takes a tap only when its step has come.
    // WinGame stands for fighting the battle. Step 5 needs two taps, its target and then its
    // sub-target, before the second chest opens.
    Launch();
    TapWhenReady("TutorialStep_1_Target", 3);
    gm().WinGame();
    TapWhenReady("TutorialStep_2_Target", 5);
    RunUntil([&] { return Shown("NextPrizeArea"); }, 5);
    TapThroughTheChest();
    TapWhenReady("TutorialStep_3_Target", 5);
    TapWhenReady("TutorialStep_4_Target", 5);
    TapWhenReady("TutorialStep_5_Target", 8);
    TapWhenReady("TutorialStep_5_SubTarget", 3);
    RunUntil([&] { return Shown("NextPrizeArea"); }, 5);
    TapThroughTheChest();
    for (int step = 6; step <= 9; ++step) TapWhenReady("TutorialStep_" + std::to_string(step) + "_Target", 5);
    // The wait is longer than for the steps because the button is not shown while the level-up
    // still plays.
    TapWhenReady("CloseUpgradePopupButton", 10);
    RunFor(0.5f);
  }

  // The settings popup's reset, confirmed, as a finger does it.
  void ResetByTaps() {
    // The pauses let each popup come up before its button is tapped. There is none after the last
    // tap, so the caller sees the game one frame after the confirming release.
    TapObject(Named("SettingsButton"));
    RunFor(0.2f);
    TapObject(Named("ResetProgressButton"));
    RunFor(0.2f);
    TapObject(Named("ConfirmResetButton"));
  }

  nlohmann::ordered_json ScreenState() {
    // The dump may add other entries to the state; the tests compare just the "screen" part. Were
    // that entry missing, the index would yield a JSON null and the comparisons would fail instead
    // of throwing.
    nlohmann::ordered_json state;
    Scene::MainMenuStateDump::AddTo(state);
    return state["screen"];
  }
};

// Played through as a new player: where a step's sentence talks about what
// the popup under it shows (the amounts won, the chest's contents, the rows a
// level-up raises), the bubble covers neither that nor the target; and the
// hint back to the battle tab points at it only once a tap can reach it.
TEST_F(TutorialReset, BubblesKeepClearOfTheirTargetAndOfWhatTheyTalkAbout) {
  // A missing or hidden bubble gives an empty rectangle. That would overlap nothing and pass
  // unnoticed, which is why expectClear asserts a width above 0 first.
  auto bubbleOf = [&](int step) {
    engine::GameObject* bubble = Child(Named("TutorialStep_" + std::to_string(step)), "Bubble");
    return bubble && bubble->activeInHierarchy() ? engine::RectTransform::Of(*bubble)->worldRect() : engine::Rect{};
  };
  auto rectOf = [](const engine::GameObject* object) { return engine::RectTransform::Of(*object)->worldRect(); };
  // Measuring the parent takes in the whole row or panel around a text, not just the text's own
  // rectangle.
  auto parentOf = [](const engine::Component* c) { return &c->transform().parent()->gameObject(); };
  auto expectClear = [&](int step, std::vector<engine::GameObject*> explained) {
    const engine::Rect bubble = bubbleOf(step);
    ASSERT_GT(bubble.w, 0) << "step " << step << " shows its sentence";
    EXPECT_FALSE(bubble.Overlaps(rectOf(Named("TutorialStep_" + std::to_string(step) + "_Target")))) << step;
    for (engine::GameObject* object : explained) {
      EXPECT_FALSE(bubble.Overlaps(rectOf(object))) << "step " << step << " covers " << object->name();
    }
  };
  Launch();
  auto* menu = scene().FindObjectOfType<MainMenuUI::BattleMenuController>(true);
  TapWhenReady("TutorialStep_1_Target", 3);
  gm().WinGame();
  // Waits without tapping, because the tap would close the popup that the bubble is measured
  // against. Steps 4 and 9 are handled in the same order.
  RunUntil([&] { return TakesTap(Named("TutorialStep_2_Target")); }, 5);
  GameManager::GameOverPopUpController& end = *gm().gameOverPopUpControllerInst;
  expectClear(2, {&end.GemsText->gameObject(), &end.gameplayCoinsText->gameObject(), end.ChestShowParent});
  Tap("TutorialStep_2_Target");
  RunUntil([&] { return Shown("NextPrizeArea"); }, 5);
  TapThroughTheChest();
  TapWhenReady("TutorialStep_3_Target", 5);
  RunUntil([&] { return TakesTap(Named("TutorialStep_4_Target")); }, 5);
  expectClear(4, {&menu->StartChestPopupChestImage->gameObject(), parentOf(menu->StartChestPopupCoinsRangeText),
                  parentOf(menu->StartChestPopupCardsText)});
  Tap("TutorialStep_4_Target");
  TapWhenReady("TutorialStep_5_Target", 8);
  TapWhenReady("TutorialStep_5_SubTarget", 3);
  RunUntil([&] { return Shown("NextPrizeArea"); }, 5);
  TapThroughTheChest();
  for (int step = 6; step <= 8; ++step) TapWhenReady("TutorialStep_" + std::to_string(step) + "_Target", 5);
  RunUntil([&] { return TakesTap(Named("TutorialStep_9_Target")); }, 5);
  std::vector<engine::GameObject*> rows;
  for (const engine::Text* value : {warriorsMenu().AttackText, warriorsMenu().HealthText, warriorsMenu().SpeedText,
                                    warriorsMenu().RangeText, warriorsMenu().AttackSpeedText}) {
    // A hidden row still has a rectangle, so it is left out; otherwise the bubble could fail for
    // covering something that is not on screen.
    if (value->gameObject().activeInHierarchy()) rows.push_back(parentOf(value));
  }
  expectClear(9, rows);

  Tap("TutorialStep_9_Target");
  // After 0.3 s the popup is open but cannot be closed yet, which is the moment when the hint has
  // to stay hidden.
  RunFor(0.3f);
  ASSERT_NE(warriorsMenu().upgradePopup(), nullptr);
  ASSERT_FALSE(Shown("CloseUpgradePopupButton")) << "the level-up still plays";
  auto hintPart = [&](const char* name) {
    engine::GameObject* part = Child(Named("TutorialStep_9_Hint"), name);
    return part && part->activeInHierarchy();
  };
  EXPECT_FALSE(hintPart("Ring")) << "no ring round a tab the popup covers";
  EXPECT_FALSE(hintPart("Bubble"));
  TapWhenReady("CloseUpgradePopupButton", 10);
  RunFor(0.5f);
  // The notice may or may not be up at this point. It is closed only if it takes the tap, as it
  // would otherwise cover the tab.
  if (TakesTap(Child(Named("InfoPopup"), "Close_Button"))) TapObject(Child(Named("InfoPopup"), "Close_Button"));
  RunFor(0.5f);
  engine::GameObject* ring = Child(Named("TutorialStep_9_Hint"), "Ring");
  ASSERT_TRUE(ring && ring->activeInHierarchy()) << "the way back, once it can be taken";
  const engine::Rect tab = rectOf(Named("MainMenuSwitchButton"));
  EXPECT_TRUE(rectOf(ring).Overlaps(tab));
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The table is built before any fixture exists, hence prepare gets the running fixture as its
// argument.
struct ResetCase {
  const char* name;
  // Brings the game to where the reset is pressed.
  std::function<void(TutorialReset&)> prepare;
};

// Names the case in the test's output.
void PrintTo(const ResetCase& c, std::ostream* out) { *out << c.name; }

// Kept apart from TutorialReset so that the plain TEST_F tests run once and not once per case.
class ResetFrom : public TutorialReset, public ::testing::WithParamInterface<ResetCase> {};

void OpenWarriorsTab(TutorialReset& t) {
  auto& f = t;
  f.TapObject(f.Named("UpgradeSectionButton"));
  f.RunFor(1);
}

TEST_P(ResetFrom, TheNewProgressBeginsOnTheBattleTabAndItsTutorialCanBePlayed) {
  GetParam().prepare(*this);
  // A failed assertion inside a helper returns from that helper alone; without this check the test
  // would go on and report follow-up failures.
  ASSERT_FALSE(HasFailure());
  ResetByTaps();
  ASSERT_FALSE(HasFailure());

  // Read without a further wait, so the tab, the fade and the popups must already be settled when
  // the reset returns.
  nlohmann::ordered_json screen = ScreenState();
  EXPECT_EQ(screen["tab"], "BattleMenu") << screen.dump();
  EXPECT_EQ(screen["fading"], false);
  EXPECT_EQ(screen["popups"], nlohmann::ordered_json::array()) << screen.dump();
  EXPECT_FALSE(Shown("InfoPopup"));
  EXPECT_EQ(warriorsMenu().upgradePopup(), nullptr);
  EXPECT_FALSE(Shown("TutorialStep_9_Hint"));

  // The restarted tutorial: its battle, won, and the world reward after it.
  TapWhenReady("TutorialStep_1_Target", 3);
  ASSERT_FALSE(HasFailure());
  // Gives a tab switch still pending from before the reset, such as the deck notice's, time to
  // show itself.
  RunFor(2);
  EXPECT_EQ(ScreenState()["tab"], "BattleMenu") << "nothing of the old screen switches the tab meanwhile";
  gm().WinGame();
  TapWhenReady("TutorialStep_2_Target", 5);
  ASSERT_FALSE(HasFailure());
  RunUntil([&] { return TakesTap(Named("NextPrizeArea")); }, 5);
  ASSERT_TRUE(TakesTap(Named("NextPrizeArea"))) << "the world reward opens where the player can tap it";
  TapThroughTheChest();
  RunUntil([&] { return Shown("TutorialStep_3_Target"); }, 5);
  EXPECT_TRUE(Shown("TutorialStep_3_Target"));
  EXPECT_EQ(TutorialController::TutorialStepReached(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    EveryTabAndPopup, ResetFrom,
    ::testing::Values(
        ResetCase{"TheBattleTab",
                  [](TutorialReset& t) {
                    // Stored before Launch so that the game starts with the tutorial already done.
                    // The last case leaves it out, as it plays the tutorial itself.
                    auto& f = t;
                    engine::StoredSettings::instance().SetInt("IsTutorialDone", 1);
                    f.Launch();
                    f.RunFor(0.5f);
                  }},
        ResetCase{"TheWarriorsTab",
                  [](TutorialReset& t) {
                    auto& f = t;
                    engine::StoredSettings::instance().SetInt("IsTutorialDone", 1);
                    f.Launch();
                    f.RunFor(0.5f);
                    OpenWarriorsTab(t);
                  }},
        ResetCase{"AnOpenCard",
                  [](TutorialReset& t) {
                    auto& f = t;
                    engine::StoredSettings::instance().SetInt("IsTutorialDone", 1);
                    f.Launch();
                    f.RunFor(0.5f);
                    OpenWarriorsTab(t);
                    f.TapObject(f.Child(f.Cell("warrior_2_common"), "ExpandClickArea"));
                    f.RunFor(0.5f);
                  }},
        ResetCase{"TheDeckNoticeOnItsWayToTheWarriorsTab",
                  [](TutorialReset& t) {
                    auto& f = t;
                    engine::StoredSettings::instance().SetInt("IsTutorialDone", 1);
                    engine::StoredSettings::instance().SetInt("PlayerDeckLoaded", 1);
                    f.Launch();
                    f.RunFor(0.5f);
                    f.TapObject(f.Named("BattleButton"));
                    // Kept short so that the reset comes while the notice is still on its way,
                    // before it has switched the tab.
                    f.RunFor(0.2f);
                  }},
        ResetCase{"TheTutorialsFreePhaseAfterTheLevelUp",
                  [](TutorialReset& t) { t.PlayTheTutorialToItsLevelUp(); }}),
    [](const ::testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The double pace is a choice the tutorial's end offers; a reset of the
// progress forgets it in the store and in memory alike.
TEST_F(TutorialReset, AResetForgetsTheDoublePace) {
  engine::StoredSettings::instance().SetInt("IsTutorialDone", 1);
  Launch();
  Utilities::GlobalVars::gameSpeedTimeScale = 2.0f;
  Utilities::GlobalVars::SaveGameData();
  // Makes sure the double pace was really chosen; otherwise the checks after the reset would pass
  // without proving anything.
  ASSERT_EQ(InGameUI::SpeedButtonController::ChosenSpeed(), 2);
  RunFor(0.5f);
  ResetByTaps();
  EXPECT_EQ(InGameUI::SpeedButtonController::ChosenSpeed(), 1);
  // The reset may remove the entry or store the normal pace: a missing key and a stored 1.0 both
  // pass, while a stored 2.0 fails.
  EXPECT_FALSE(engine::StoredSettings::instance().HasKey("gameSpeedTimeScale") &&
               engine::StoredSettings::instance().GetFloat("gameSpeedTimeScale", 1.0f) > 1.5f);
}

}  // namespace
