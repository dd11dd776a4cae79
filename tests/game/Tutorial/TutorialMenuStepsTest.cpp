/*
 * Plays the tutorial's steps through the launched game scene and checks how they lead the player
 * from a battle's end to the chest slots and the chest popups. The first two tests play from step
 * 1 and force the battle's result through the game manager; the others preset the tutorial as done
 * before Launch, prepare a chest, and switch on one later step by hand. Taps go to objects found
 * by name, and the outcome is read from what is shown, from the game manager's gems and chest
 * slots, and from the step the tutorial controller has reached.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/Scene/GameSceneFixture.h"
#include "Scripts/GameManager/GameOverPopUpController.h"
#include "Scripts/InGameUI/InGameMenuController.h"
#include "Scripts/MainMenuUI/BattleMenuController.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "Scripts/Tutorial/TutorialStep_1.h"
#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using GameManager::AllWarriorsEnum;
using Tutorial::TutorialController;

// The steps on the battle screen, tapped as a finger would.
class TutorialMenuSteps : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    // Whatever the tests draw from engine::Random after this point starts from the same sequence
    // in each run.
    engine::Random::Seed(5);
  }
  MainMenuUI::BattleMenuController& battleMenu() {
    // The result is dereferenced unchecked, so this needs a launched scene that holds the
    // controller.
    return *scene().FindObjectOfType<MainMenuUI::BattleMenuController>(true);
  }
};

TEST_F(TutorialMenuSteps, ALostTutorialBattleIsPlayedAgainFromStepZero) {
  Launch();
  RunUntil([&] { return Shown("TutorialStep_1_Target"); }, 3);
  Tap("TutorialStep_1_Target");
  // Ends the battle as lost at once, with no fight to wait for.
  gm().TowerDestroyed();
  RunUntil([&] { return Shown("TutorialStep_2_Target"); }, 5);
  // Asserted after the wait, so a step that never came stops the test here and not at the later
  // tap on it.
  ASSERT_TRUE(Shown("TutorialStep_2_Target"));
  EXPECT_FALSE(gm().NewWorldUnlocked());

  // Capturing starts before the tap, since the message may come at the tap or in the frames after
  // it.
  engine::Debug::Capture log;
  Tap("TutorialStep_2_Target");
  RunUntil([&] { return Shown("TutorialStep_1_Target"); }, 5);
  EXPECT_TRUE(log.Contains("TutorialStep_2: the tutorial battle was lost; it is played again"));
  ASSERT_TRUE(Shown("TutorialStep_1_Target"));
  // The lost try and its replay make two.
  EXPECT_EQ(gm().BattleCount(), 2);
  EXPECT_TRUE(gm().isGamePaused);
  // The first summons of the new try follow the queue from its start.
  auto* hud = gm().InGameMenuHolder->GetComponent<InGameUI::InGameMenuController>();
  EXPECT_EQ(hud->_forcedRandomWarrior, AllWarriorsEnum::warrior_1_common);
}

// The tutorial's prize (its fixed chest and 18 gems) is the won battle's: a
// lost try pays neither, so however often it is lost the prize comes once,
// and the end popup counts the gems the bar gets.
TEST_F(TutorialMenuSteps, OnlyTheWonTutorialBattlePaysItsPrizeAndTheEndPopupCountsIt) {
  Launch();
  RunUntil([&] { return Shown("TutorialStep_1_Target"); }, 3);
  Tap("TutorialStep_1_Target");
  gm().TowerDestroyed();
  RunUntil([&] { return Shown("TutorialStep_2_Target"); }, 5);
  ASSERT_TRUE(Shown("TutorialStep_2_Target"));
  GameManager::GameOverPopUpController& popup = *gm().gameOverPopUpControllerInst;
  // Read from the game instead of assumed to be zero: a lost battle may still have dropped gems.
  // The next check also shows that the player started with none.
  const std::int64_t lossDrops = gm().CurrentGameplayGemsWon();
  EXPECT_EQ(gm().Gems(), lossDrops);
  EXPECT_LT(gm().Gems(), Tutorial::TutorialStep_1::kBattleEndGems) << "a lost try pays no tutorial gems";
  for (int slot = 0; slot < GameManager::GameManagerController::CHESTS_COUNT; ++slot) {
    EXPECT_TRUE(gm().IsChestSlotFree(slot)) << "slot " << slot;
  }
  EXPECT_TRUE(Shown("NoWarriorsSummoned"));
  EXPECT_EQ(popup.NoChestReasonText->text(), GameManager::GameOverPopUpController::kTutorialLossText);
  EXPECT_EQ(popup.GemsText->text(), std::to_string(lossDrops));

  Tap("TutorialStep_2_Target");
  RunUntil([&] { return Shown("TutorialStep_1_Target"); }, 5);
  Tap("TutorialStep_1_Target");
  gm().WinGame();
  // This counts the current battle only, while the bar keeps the gems of both. With 2 gems dropped
  // in the lost try and 18 won here, the bar holds 20 and the popup says 18.
  const std::int64_t won = gm().CurrentGameplayGemsWon();
  EXPECT_GE(won, Tutorial::TutorialStep_1::kBattleEndGems);
  EXPECT_EQ(gm().Gems(), lossDrops + won);
  EXPECT_EQ(popup.GemsText->text(), std::to_string(won)) << "the popup counts the gems the bar got";
  EXPECT_FALSE(gm().IsChestSlotFree(0));
  EXPECT_EQ(gm().GetChestSlotStatus(0).chestType, GameManager::ChestType::Common);
  // The prize is a single chest in the first slot, so the rest must stay free.
  for (int slot = 1; slot < GameManager::GameManagerController::CHESTS_COUNT; ++slot) {
    EXPECT_TRUE(gm().IsChestSlotFree(slot)) << "slot " << slot;
  }
}

TEST_F(TutorialMenuSteps, TheChestSlotTargetWaitsForTheSlotViews) {
  PresetTutorialDone();
  Launch();
  ASSERT_TRUE(gm().AddChest().has_value());
  RunFor(0.2f);
  // The views are taken down, as a redraw of the slots does.
  const std::vector<engine::Transform*> views = battleMenu().ChestParent->transform().children();
  ASSERT_EQ(views.size(), 4u);
  // The list is a copy, so detaching children does not disturb the loop. Detaching also empties
  // ChestParent at once, whenever Destroy takes effect.
  for (engine::Transform* child : views) {
    child->SetParent(nullptr, false);
    scene().Destroy(&child->gameObject());
  }
  Frames(1);
  TutorialController::ActivateTutorialStep(3, 0, true);
  RunFor(0.5f);
  // The step is on but has nothing to point at, and the touch blocker stays up meanwhile.
  EXPECT_TRUE(Shown("TutorialStep_3"));
  EXPECT_FALSE(Shown("TutorialStep_3_Target")) << "no slot to tap yet";
  EXPECT_TRUE(Shown("TutorialBlockTouch"));

  // New views are enough: the waiting step finds its slot without being activated again.
  battleMenu().PopulateChests();
  RunFor(0.2f);
  ASSERT_TRUE(Shown("TutorialStep_3_Target"));
  Tap("TutorialStep_3_Target");
  EXPECT_TRUE(battleMenu().StartChestPopup->activeSelf());
  RunFor(1.1f);
  EXPECT_EQ(TutorialController::TutorialStepReached(), 4);
  EXPECT_TRUE(Shown("TutorialStep_4_Target"));
}

TEST_F(TutorialMenuSteps, OpeningTheChestNowShowsItsSecondPartAfterTheDelayAndWaitsForThePopupsCloseButton) {
  PresetTutorialDone();
  Launch();
  ASSERT_TRUE(gm().AddChest().has_value());
  // The timer runs but has not ended, so opening this chest now costs gems.
  gm().StartChestTimer(0);
  battleMenu().PopulateChests();
  RunFor(0.2f);
  TutorialController::ActivateTutorialStep(5, 0, true);
  Frames(2);
  ASSERT_TRUE(Shown("TutorialStep_5_Target"));
  EXPECT_FALSE(Shown("TutorialStep_5_SubTarget"));

  Tap("TutorialStep_5_Target");
  EXPECT_TRUE(battleMenu().StartChestPopup->activeSelf());
  // 0.45 s is still short of the 600 ms delay; the 0.2 s that follow bring it to 0.65 s, just past
  // it.
  RunFor(0.45f);
  EXPECT_FALSE(Shown("TutorialStep_5_SubTarget")) << "shown only 600 ms after the first tap";
  RunFor(0.2f);
  ASSERT_TRUE(Shown("TutorialStep_5_SubTarget"));

  // Without the gems no chest opens, so there is no close button to wait for: the step stays.
  ASSERT_EQ(gm().Gems(), 0);
  {
    engine::Debug::Capture log;
    Tap("TutorialStep_5_SubTarget");
    EXPECT_TRUE(log.Contains("Close button not found"));
  }
  // The failed tap must leave the step usable, because the same target is tapped again below once
  // there are gems.
  EXPECT_TRUE(Shown("TutorialStep_5_SubTarget"));
  EXPECT_TRUE(Shown("TutorialBlockTouch"));

  gm().AddGems(50, false);
  Tap("TutorialStep_5_SubTarget");
  EXPECT_FALSE(Shown("TutorialBlockTouch")) << "the player opens the chest";
  EXPECT_FALSE(Shown("TutorialStep_5"));
  EXPECT_EQ(TutorialController::TutorialStepReached(), 6);
  // This popup holds the close button the step could not find before.
  ASSERT_NE(battleMenu().openRewardPopup(), nullptr);
  // Checks that gems were spent, without fixing the price.
  EXPECT_LT(gm().Gems(), 50);
}

TEST_F(TutorialMenuSteps, TheBackKeyClosesNoPopupUnderAStep) {
  PresetTutorialDone();
  Launch();
  ASSERT_TRUE(gm().AddChest().has_value());
  battleMenu().PopulateChests();
  RunFor(0.2f);
  TutorialController::ActivateTutorialStep(3, 0, true);
  RunFor(0.2f);
  Tap("TutorialStep_3_Target");
  RunUntil([&] { return Shown("TutorialStep_4_Target"); }, 2);
  ASSERT_TRUE(Shown("TutorialStep_4_Target"));

  // The key stays down over one frame before its release. The same sequence is repeated after the
  // steps are over, so the two outcomes differ by the tutorial's state and not by the input.
  engine::Input::PressKey(engine::Key::Escape);
  Frames(1);
  engine::Input::ReleaseKey(engine::Key::Escape);
  engine::Input::EndFrame();
  Frames(1);
  EXPECT_TRUE(battleMenu().StartChestPopup->activeSelf());
  EXPECT_TRUE(Shown("TutorialStep_4_Target"));

  // Once the steps are over, the back key closes the popup again.
  Tap("TutorialStep_4_Target");
  RunFor(0.1f);
  // Opened directly, so the popup is up whatever the tap on step 4 did to it. Taking the front
  // view relies on PopulateChests having filled the slots above.
  battleMenu().OpenStartChestPopup(battleMenu().chestViews().front());
  TutorialController::Disable();
  Frames(1);
  // Still open after Disable, so it is the key press below that closes it.
  ASSERT_TRUE(battleMenu().StartChestPopup->activeSelf());
  engine::Input::PressKey(engine::Key::Escape);
  Frames(1);
  engine::Input::ReleaseKey(engine::Key::Escape);
  engine::Input::EndFrame();
  Frames(1);
  EXPECT_FALSE(battleMenu().StartChestPopup->activeSelf());
}

}  // namespace
