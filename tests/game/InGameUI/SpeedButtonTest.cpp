/*
 * Presses the battle HUD's speed switch and checks its label, the state dump, the engine's pace
 * and the stored setting. The choice sits in a global that outlives a battle, while the engine's
 * pace follows it only during one. Both outlast a test as well, so the fixture puts them back to
 * 1. The last test leaves the HUD out and checks only how a raw number becomes a pace.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Scene/BattleStateDump.h"
#include "Scripts/InGameUI/SpeedButtonController.h"
#include "Scripts/Utilities/GlobalVars.h"
#include "game/InGameUI/BattleHudFixture.h"
#include "Scripts/WarriorScripts/WarriorsTowerController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using InGameUI::SpeedButtonController;
using Utilities::GlobalVars;

class SpeedButtonTest : public BattleHudFixture {
 protected:
  void SetUp() override {
    // Reset ahead of the base set-up, so nothing run there sees a pace left by an earlier test.
    GlobalVars::gameSpeedTimeScale = 1.0f;
    BattleHudFixture::SetUp();
  }
  void TearDown() override {
    BattleHudFixture::TearDown();
    GlobalVars::gameSpeedTimeScale = 1.0f;
    engine::Time::SetSpeed(1);
  }
  // The HUD's own label: the warriors tab's info popup has a "SpeedText" too.
  std::string Label() {
    return gm().InGameMenuHolder->transform().FindDeep("SpeedText")->gameObject().GetComponent<engine::Text>()->text();
  }
  // Fits whole paces only: an int cannot hold 0.5, so the half pace is compared as a JSON value
  // instead.
  int DumpedSpeed() { return Scene::BattleStateDump::Collect()["battle"]["speed"].get<int>(); }
};

TEST_F(SpeedButtonTest, DoublePaceIsStoredKeptAcrossBattlesAndOnlyRunsDuringABattle) {
  StartBattle();
  Frames(1);
  EXPECT_EQ(engine::Time::speed(), 1);
  ASSERT_TRUE(Click("SpeedButton"));
  Frames(1);
  EXPECT_EQ(Label(), "×2");
  EXPECT_EQ(DumpedSpeed(), 2);
  EXPECT_EQ(engine::Time::speed(), 2);
  EXPECT_FLOAT_EQ(engine::StoredSettings::instance().GetFloat("gameSpeedTimeScale"), 2.0f);

  // Back in the menu the pace is normal, the choice stays for the next battle.
  gm().ReturnToMainMenu();
  Frames(40);
  // The engine is back at 1 while the dump still says 2: the dump reports the choice, not the pace
  // in force.
  EXPECT_EQ(engine::Time::speed(), 1);
  EXPECT_EQ(DumpedSpeed(), 2);
  StartBattle();
  Frames(1);
  EXPECT_EQ(engine::Time::speed(), 2);

  // Pausing keeps the choice; the pause itself stops the battle at either pace.
  ASSERT_TRUE(Click("PauseButton"));
  Frames(1);
  EXPECT_TRUE(gm().isGamePaused);
  ASSERT_TRUE(Click("ResumeButton"));
  Frames(1);

  // From ×2 the switch goes on to half pace, then back to ×1.
  ASSERT_TRUE(Click("SpeedButton"));
  Frames(1);
  EXPECT_EQ(Label(), "×0.5");
  EXPECT_EQ(engine::Time::speed(), 0.5f);
  EXPECT_EQ(Scene::BattleStateDump::Collect()["battle"]["speed"], 0.5);
  EXPECT_FLOAT_EQ(engine::StoredSettings::instance().GetFloat("gameSpeedTimeScale"), 0.5f);
  ASSERT_TRUE(Click("SpeedButton"));
  Frames(1);
  EXPECT_EQ(Label(), "×1");
  EXPECT_EQ(engine::Time::speed(), 1);
  EXPECT_FLOAT_EQ(engine::StoredSettings::instance().GetFloat("gameSpeedTimeScale"), 1.0f);
}

TEST_F(SpeedButtonTest, TheStoredChoiceIsReadAtTheNextStart) {
  engine::StoredSettings::instance().SetFloat("gameSpeedTimeScale", 2.0f);
  // Set apart from the stored 2, so the 2 checked below can only come from LoadChoice.
  GlobalVars::gameSpeedTimeScale = 1.0f;
  SpeedButtonController::LoadChoice();
  EXPECT_EQ(SpeedButtonController::ChosenSpeed(), 2);
  StartBattle();
  Frames(1);
  EXPECT_EQ(engine::Time::speed(), 2);
}

TEST_F(SpeedButtonTest, TheTutorialBattleHasNoSpeedSwitch) {
  // With a stored 1 the pace check below would pass whether or not the tutorial holds the choice
  // back.
  engine::StoredSettings::instance().SetFloat("gameSpeedTimeScale", 2.0f);
  SpeedButtonController::LoadChoice();
  Tutorial::TutorialController::SetIsTutorialDone(false);
  StartBattle();
  Frames(2);
  EXPECT_FALSE(Named("SpeedButton")->activeInHierarchy());
  EXPECT_FALSE(Click("SpeedButton"));
  EXPECT_EQ(engine::Time::speed(), 1);

  Tutorial::TutorialController::SetIsTutorialDone(true);
  Frames(1);
  EXPECT_TRUE(Named("SpeedButton")->activeInHierarchy());
}

// The switch belongs to the running battle: the pause popup and the end
// popup cover it like the rest of the HUD, so a finger cannot reach it there.
TEST_F(SpeedButtonTest, ThePausePopupAndTheEndPopupCoverTheSwitch) {
  StartBattle();
  Frames(1);
  engine::GameObject* speed = Named("SpeedButton");
  const engine::Rect r = engine::RectTransform::Of(*speed)->worldRect();
  const engine::Vector2 centre{r.x + r.w / 2, r.y + r.h / 2};
  // Proves the point lies on the switch; the EXPECT_NE checks below would also pass for a wrong
  // point.
  ASSERT_EQ(events().RaycastTop(centre), speed) << "reachable while the battle runs";

  ASSERT_TRUE(Click("PauseButton"));
  Frames(1);
  ASSERT_TRUE(Named("PauseMenuPopUpHolder")->activeInHierarchy());
  EXPECT_NE(events().RaycastTop(centre), speed);
  ASSERT_TRUE(Click("ResumeButton"));
  Frames(1);
  EXPECT_EQ(events().RaycastTop(centre), speed);

  gm().warriorsTowerControllerInst->Damage(1e9f);
  // Stops as soon as the end popup's button shows, after 600 frames at most; the assert that
  // follows turns a timeout into a failure.
  for (int i = 0; i < 600 && !Named("CollectButton")->activeInHierarchy(); ++i) Frames(1);
  ASSERT_TRUE(Named("CollectButton")->activeInHierarchy());
  EXPECT_NE(events().RaycastTop(centre), speed);
}

TEST(SpeedChoice, AnyStoredNumberMeansOneOfTheThreePaces) {
  // The cases sit at the borders: 0.75 still means 0.5 but 0.76 means 1, and 1.49 means 1 but 1.5
  // means 2. Zero, negatives, NaN and infinity fall back to 1, while a finite 8 counts as 2.
  const struct {
    float stored;
    float speed;
  } cases[] = {{1.0f, 1}, {2.0f, 2}, {0.0f, 1}, {-2.0f, 1}, {1.49f, 1}, {1.5f, 2}, {8.0f, 2},
               {0.5f, 0.5f}, {0.1f, 0.5f}, {0.75f, 0.5f}, {0.76f, 1},
               {std::numeric_limits<float>::quiet_NaN(), 1}, {std::numeric_limits<float>::infinity(), 1}};
  for (const auto& c : cases) {
    GlobalVars::gameSpeedTimeScale = c.stored;
    EXPECT_EQ(SpeedButtonController::ChosenSpeed(), c.speed) << c.stored;
  }
  // No fixture cleans up here, and the last case would leave infinity in the global.
  GlobalVars::gameSpeedTimeScale = 1.0f;
}

}  // namespace
