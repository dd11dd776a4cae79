/*
 * Plays the main menu's battle screen through taps: chest slots and their popups, world steps, the
 * full deck rule, the reward for a new world, settings and developer buttons. PutChest comes
 * before LaunchPlayer, so the player starts with the chests in place. Frames and Seconds play the
 * screen on, while MoveClock shifts the time that chest timers count by. After changing the game
 * manager directly, tests refresh the menu through PopulateChests, ChangeWorld or by hiding and
 * showing its holder, and then read what is shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ArdenwickPlugins/SimpleMainMenu/MainMenuSimpleController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/platform/DeveloperMode.h"
#include "engine/ui/RectTransform.h"
#include "game/MainMenuUI/MainMenuFixture.h"

namespace {

using GameManager::ChestType;

class BattleScreen : public MainMenuFixture {
 protected:
  // Taps through a chest opening popup until its close button shows, then closes it.
  void TapThroughAndClose() {
    // The number of prizes is not assumed: it taps until the close button shows, 12 times at most,
    // with 1.2 seconds for each prize to play. Only the closing tap has to succeed.
    for (int i = 0; i < 12 && !Shown("Close_Button"); ++i) {
      Tap("NextPrizeArea");
      Seconds(1.2f);
    }
    // A failed ASSERT leaves only this helper; the calling test goes on and its own checks still
    // run.
    ASSERT_TRUE(Tap("Close_Button"));
    Frames(2);
  }
  // A Common chest (4 minutes) running in slot 0, its popup opened by a finger, 20 gems at hand.
  void OpenTheRunningCommonChest() {
    PutChest(0, ChestType::Common);
    LaunchPlayer();
    gm().StartChestTimer(0);
    // The timer was started on the game manager, behind the menu's back, so the slots are filled
    // again before the tap.
    menu().PopulateChests();
    gm().SetGems(20);
    GameSceneFixture::Tap("ChestSlot_0");
  }
};

TEST_F(BattleScreen, StartingAChestWhileAnotherRunsIsRefused) {
  PutChest(0, ChestType::Common);
  PutChest(1, ChestType::Rare);
  LaunchPlayer();
  ASSERT_TRUE(Tap("ChestSlot_0"));
  ASSERT_TRUE(Tap("StartChestPopupButton"));
  EXPECT_FALSE(Shown("StartChestPopup"));

  ASSERT_TRUE(Tap("ChestSlot_1"));
  // The capture opens only now, so the message must come from this second press and not from
  // starting slot 0.
  engine::Debug::Capture log;
  ASSERT_TRUE(Tap("StartChestPopupButton"));
  EXPECT_TRUE(log.Contains("Chest is running!0"));
  EXPECT_TRUE(Shown("RunningChestSlotPopup"));
  EXPECT_TRUE(Shown("StartChestPopup"));
  EXPECT_FALSE(gm().GetChestSlotStatus(1).isRunning);
  EXPECT_EQ(View(1)->Look(), "idle");

  // The notice fades and hides by itself.
  Seconds(2.5f);
  EXPECT_FALSE(Shown("RunningChestSlotPopup"));
}

TEST_F(BattleScreen, OpenNowNeedsTheWholePrice) {
  // The gems are given relative to the price of 2: 0 means 2 gems, which are spent down to 0, and
  // -1 means 1 gem, which must still be there after the refusal.
  struct Case {
    int gemsOverPrice;
    bool opens;
  };
  for (const Case c : {Case{0, true}, Case{-1, false}}) {
    SCOPED_TRACE(c.gemsOverPrice);
    // Both rounds start from emptied settings, so nothing the first purchase stored reaches the
    // second.
    engine::StoredSettings::instance().DeleteAll();
    PutChest(0, ChestType::Common);
    LaunchPlayer();
    gm().StartChestTimer(0);
    menu().PopulateChests();
    gm().SetGems(2 + c.gemsOverPrice);  // 4 minutes left: the full price, 2
    ASSERT_TRUE(Tap("ChestSlot_0"));
    ASSERT_TRUE(Tap("OpenChestNowButton"));
    Frames(1);
    if (c.opens) {
      EXPECT_EQ(gm().Gems(), 0);
      ASSERT_NE(Popup(), nullptr);
      EXPECT_FALSE(Shown("StartChestPopup"));
      EXPECT_TRUE(gm().IsChestSlotFree(0));  // collected as the popup opened
    } else {
      EXPECT_EQ(gm().Gems(), 1);
      EXPECT_EQ(Popup(), nullptr);
      EXPECT_TRUE(Shown("OpenChestNotEnoughGemsPopup"));
      EXPECT_TRUE(Shown("StartChestPopup"));
      EXPECT_TRUE(gm().GetChestSlotStatus(0).isRunning);
    }
  }
}

TEST_F(BattleScreen, RunningChestPopupPointsAtItsSlotAndCountsDown) {
  PutChest(2, ChestType::Rare);
  LaunchPlayer();
  gm().StartChestTimer(2);
  menu().PopulateChests();
  ASSERT_TRUE(Tap("ChestSlot_2"));
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(Shown("SlotArrow_" + std::to_string(slot)), slot == 2) << slot;
  EXPECT_TRUE(Shown("StartChestPopupInProgressParent"));
  EXPECT_FALSE(Shown("StartChestPopupButton"));
  EXPECT_EQ(TextOf(menu().StartChestPopupInProgressTimeText), "45min 0sec");
  EXPECT_EQ(TextOf(menu().OpenChestNowGemsText), "18");

  // 45 minutes are 2700 seconds; 2401 of them gone leaves 299, shown as 4min 59sec. The price
  // follows the time left, from 18 gems down to 2.
  MoveClock(40 * 60 + 1);
  Frames(2);
  EXPECT_EQ(TextOf(menu().StartChestPopupInProgressTimeText), "4min 59sec");
  EXPECT_EQ(TextOf(menu().OpenChestNowGemsText), "2");
}

// The running popup left open past the open time turns into the ready form:
// no price, no OPEN NOW, and the chest opens for nothing.
TEST_F(BattleScreen, ARunningPopupTurnsReadyAndNeverSellsAReadyChest) {
  OpenTheRunningCommonChest();
  ASSERT_TRUE(Shown("OpenChestNowButton"));
  EXPECT_FALSE(Shown("OpenReadyChestButton"));

  // 240 seconds, the whole run of a Common chest. The frames after it let the popup that is
  // already open redraw itself.
  MoveClock(4 * 60);
  Frames(2);
  EXPECT_TRUE(Shown("StartChestPopup"));
  EXPECT_FALSE(Shown("OpenChestNowButton"));
  EXPECT_FALSE(Shown("StartChestPopupButton"));
  EXPECT_EQ(View(0)->Look(), "ready");
  GameSceneFixture::Tap("OpenReadyChestButton");
  EXPECT_FALSE(Shown("StartChestPopup"));
  ASSERT_NE(Popup(), nullptr);
  // All 20 gems are still there, though OPEN NOW on a running chest would have taken some.
  EXPECT_EQ(gm().Gems(), 20);
  EXPECT_TRUE(gm().IsChestSlotFree(0));
}

// OPEN NOW pressed in the very moment the time runs out, before the popup redrew itself.
TEST_F(BattleScreen, OpenNowAsTheTimeRunsOutCostsNothing) {
  OpenTheRunningCommonChest();
  MoveClock(4 * 60);
  // No frame runs between the clock and this press, so the popup still stands in its running form.
  // Whether the chest costs anything has to be decided at the press, not taken from the price on
  // show.
  ASSERT_TRUE(menu().OpenChestNowButton->Click());
  Frames(1);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(gm().Gems(), 20);
  EXPECT_TRUE(gm().IsChestSlotFree(0));
}

// The start popup says how many cards can really come: every card prize at
// the top of the largest amount its chest's tiers give; the tutorial's chest,
// known in advance, its exact count.
TEST_F(BattleScreen, TheStartPopupSaysWhatCardsCanCome) {
  PutChest(0, ChestType::Common);
  LaunchPlayer();
  // The expected text is worked out from the same data file the game ships with, so new chest
  // numbers do not break the test.
  const engine::JsonNode common = DataFile("ChestsData")["Common"];
  int prizes = 0;
  // Each item that is not Currency counts as one card prize.
  for (const engine::JsonNode& item : common["ItemsToDrop"].Elements()) prizes += item.TextEquals("Currency") ? 0 : 1;
  int most = 0;
  for (const std::string& tier : common["CardToDropChances"].Keys()) {
    // A tier with no chance to drop must not raise the maximum, however large its amounts are.
    if (common["CardToDropChances"][tier].AsInt() <= 0) continue;
    const engine::JsonNode range = common["CardToDropAmounts"][tier];
    // To is exclusive, so From 2 and To 6 give 5 at most. From takes over when the range is empty
    // or a single value: From 3 and To 3 give 3, not 2.
    most = std::max(most, std::max(range["From"].AsInt(), range["To"].AsInt() - 1));
  }
  GameSceneFixture::Tap("ChestSlot_0");
  EXPECT_EQ(TextOf(menu().StartChestPopupCardsText), "up to " + std::to_string(prizes * most));
  GameSceneFixture::Tap("CloseStartChestPopupButton");

  // 15 + 5 cards make the x20 below; the 250 coins are not cards and stay out of it. Slot 0 is
  // taken, so the new chest lands in slot 1.
  gm().SetNextRiggedChest(ChestType::Common, {{"coins", 250}, {"warrior_2_common", 15}, {"warrior_1_common", 5}});
  ASSERT_TRUE(gm().AddChest().has_value());
  menu().PopulateChests();
  GameSceneFixture::Tap("ChestSlot_1");
  EXPECT_EQ(TextOf(menu().StartChestPopupCardsText), "x20");
}

// A tap on a locked world's battle button says which win unlocks it.
TEST_F(BattleScreen, ALockedWorldSaysHowToUnlockIt) {
  LaunchPlayer();
  // With worlds 0 and 1 open, two steps on from world 0 reach the first locked one, 2. The notice
  // names the world before it, 1, counted from zero as in the code.
  gm().UnlockWorld(1);
  GameSceneFixture::Tap("NextWorldButton");
  GameSceneFixture::Tap("NextWorldButton");
  ASSERT_EQ(gm().CurrentWorld(), 2);
  GameSceneFixture::Tap("LockedBattleButton");
  EXPECT_TRUE(Shown("LockedWorldNotice"));
  EXPECT_EQ(TextOf(menu().LockedWorldNoticeText), "Win World 1 to unlock it");
  EXPECT_FALSE(gm().isStartingBattle());
}

// The arrow of the start popup points at the slot that was tapped, wherever the row of slots stands.
TEST_F(BattleScreen, TheSlotArrowStandsOverTheTappedSlot) {
  for (int slot = 0; slot < 4; ++slot) PutChest(slot, ChestType::Common);
  LaunchPlayer();
  for (int slot = 0; slot < 4; ++slot) {
    SCOPED_TRACE(slot);
    GameSceneFixture::Tap("ChestSlot_" + std::to_string(slot));
    const engine::Rect arrow = engine::RectTransform::Of(*Named("SlotArrow_" + std::to_string(slot)))->worldRect();
    const engine::Rect view = engine::RectTransform::Of(View(slot)->gameObject())->worldRect();
    EXPECT_NEAR(arrow.x + arrow.w / 2, view.x + view.w / 2, 0.5f);
    // The arrow's far edge, y + h, may touch the slot's y or stop up to 20 units short of it: for
    // a slot at y 500 it lies between 480 and 500.
    EXPECT_LE(arrow.y + arrow.h, view.y);
    EXPECT_GE(arrow.y + arrow.h, view.y - 20);
    GameSceneFixture::Tap("CloseStartChestPopupButton");
  }
}

TEST_F(BattleScreen, ABattleNeedsAFullDeck) {
  LaunchPlayer();
  // One card short in a single tier is enough; the assert below makes sure the deck really counts
  // as incomplete before the tap.
  gm().PlayerDeck[GameManager::WarriorTier::Epic].pop_back();
  ASSERT_FALSE(gm().IsDeckFull());
  ASSERT_TRUE(Tap("BattleButton"));
  Frames(1);
  EXPECT_TRUE(Shown("DeckMustBeFullHolder"));
  EXPECT_FALSE(gm().isStartingBattle());
  EXPECT_FALSE(gm().hasBattleStarted);

  // After the notice's delay the deck tab opens; a little later the notice goes.
  Seconds(menu().DeckMustBeFullTransitionTime + 0.1f);
  EXPECT_TRUE(Shown("UpgradeWarriorsMenu"));
  Seconds(menu().DisableDeckMustBeFullTime + 0.1f);
  EXPECT_FALSE(Shown("DeckMustBeFullHolder"));
  EXPECT_FALSE(Shown("BattleMenu"));
}

TEST_F(BattleScreen, LeavingTheScreenCancelsTheTripToTheDeck) {
  LaunchPlayer();
  gm().PlayerDeck[GameManager::WarriorTier::Epic].pop_back();
  ASSERT_TRUE(Tap("BattleButton"));
  Frames(1);
  // The screen is left before the delay runs out (the holder hides, as for a battle).
  gm().MainMenuHolder->SetActive(false);
  Seconds(menu().DeckMustBeFullTransitionTime + 0.5f);
  // Shown again only after the delay is over: a trip that was merely put off would now have opened
  // the deck tab.
  gm().MainMenuHolder->SetActive(true);
  Frames(3);
  EXPECT_FALSE(Shown("UpgradeWarriorsMenu"));
  EXPECT_TRUE(Shown("BattleMenu"));
  EXPECT_FALSE(Shown("DeckMustBeFullHolder"));
}

// The settings opened while the deck notice waits: the screen stays with them.
TEST_F(BattleScreen, NoTabSwitchBehindAnOpenPopup) {
  LaunchPlayer();
  gm().PlayerDeck[GameManager::WarriorTier::Epic].pop_back();
  GameSceneFixture::Tap("BattleButton");
  ASSERT_TRUE(Shown("DeckMustBeFullHolder"));
  GameSceneFixture::Tap("SettingsButton");
  // Both delays in one wait, so the moment of the tab switch and the moment the notice goes have
  // both passed.
  Seconds(menu().DeckMustBeFullTransitionTime + menu().DisableDeckMustBeFullTime + 0.5f);
  EXPECT_TRUE(Shown("SettingsPopup"));
  EXPECT_TRUE(Shown("BattleMenu"));
  EXPECT_FALSE(Shown("UpgradeWarriorsMenu"));
  EXPECT_FALSE(Shown("DeckMustBeFullHolder"));
}

TEST_F(BattleScreen, WorldStepsStayInsideTheWorlds) {
  LaunchPlayer();
  gm().UnlockWorld(1);
  struct Case {
    int world;
    bool previous, next, locked;
  };
  // Worlds 0 and 1 are open, 2 is the first locked one and the last has no next. World 2 is
  // expected to have a next one, so the table needs at least four worlds.
  const int last = gm().TotalWorlds() - 1;
  for (const Case c : {Case{0, false, true, false}, Case{1, true, true, false}, Case{2, true, true, true},
                       Case{last, true, false, true}}) {
    SCOPED_TRACE(c.world);
    gm().SetWorld(c.world);
    // A step of 0 stays on the world just set and makes the menu redraw for it.
    menu().ChangeWorld(0);
    EXPECT_EQ(menu().PreviousWorldButton->interactable(), c.previous);
    EXPECT_EQ(menu().NextWorldButton->interactable(), c.next);
    EXPECT_EQ(Shown("BattleButton"), !c.locked);
    EXPECT_EQ(Shown("LockedBattleButton"), c.locked);
    const std::string w = std::to_string(c.world);
    // Goes through all the worlds, since a picture left over from the round before would show only
    // on another world's objects.
    for (int other = 0; other <= last; ++other) {
      const std::string o = std::to_string(other);
      EXPECT_EQ(Shown("Environment_World_" + o + "_BG"), other == c.world) << other;
      EXPECT_EQ(Shown("__Boss_World_" + o), other == c.world && !c.locked) << other;
      EXPECT_EQ(Shown("__Boss_World_" + o + "_Locked"), other == c.world && c.locked) << other;
    }
    EXPECT_EQ(TextOf(menu().WorldBossNameText), c.locked ? "Unknown Boss" : gm().CurrentWorldBossName());
  }
}

TEST_F(BattleScreen, DifficultyIsNamedInCapitals) {
  LaunchPlayer();
  // Level 4 has no name, so its text must be empty rather than keep HARD from the round before.
  for (const auto& [level, text] : {std::pair{1, "EASY"}, std::pair{2, "MEDIUM"}, std::pair{3, "HARD"},
                                    std::pair{4, ""}}) {
    SCOPED_TRACE(level);
    gm().SetCurrentDifficultyLevel(level);
    // The screen names the difficulty each time it shows again.
    gm().MainMenuHolder->SetActive(false);
    gm().MainMenuHolder->SetActive(true);
    Frames(3);
    EXPECT_EQ(TextOf(menu().DifficultyText), text);
  }
}

TEST_F(BattleScreen, ANewWorldIsUnlockedOnceWithItsReward) {
  LaunchPlayer();
  // Counted rather than flagged, so a popup opened or closed twice would show.
  int opened = 0;
  int closed = 0;
  menu().OnChestRewardPopupOpened.Subscribe([&] { ++opened; });
  menu().OnChestRewardPopupClosed.Subscribe([&] { ++closed; });
  const std::int64_t coins = gm().CurrentCoins();

  // A won battle unlocks world 1; coming back to the menu plays the unlock.
  gm().UnlockNextWorld();
  gm().MainMenuHolder->SetActive(false);
  gm().MainMenuHolder->SetActive(true);
  Frames(5);
  EXPECT_TRUE(menu().isUnlockAnimationPlaying());
  // The world is already unlocked in the game manager, but its button stays locked and the reward
  // waits until the animation has played.
  EXPECT_TRUE(Shown("LockedBattleButton"));
  EXPECT_EQ(opened, 0);

  Seconds(2);
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(gm().NewWorldUnlocked());
  // The debt is cleared in memory and in the settings while the popup is still open; closing it,
  // checked further down, adds no coins.
  EXPECT_FALSE(engine::StoredSettings::instance().HasKey("NewWorldUnlocked"));
  EXPECT_TRUE(Shown("BattleButton"));
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(gm().CurrentCoins(), coins + 15000);  // credited as the popup opened
  EXPECT_EQ(closed, 0);

  TapThroughAndClose();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Popup(), nullptr);
  // Time enough for a second unlock to play, if closing the popup had wrongly left one owed.
  Seconds(3);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(gm().CurrentCoins(), coins + 15000);
}

TEST_F(BattleScreen, TheOwedWorldRewardSurvivesARestart) {
  LaunchPlayer();
  gm().UnlockNextWorld();
  // The debt is stored at the unlock itself, without waiting for the menu; this is what the
  // restart below relies on.
  EXPECT_EQ(engine::StoredSettings::instance().GetInt("NewWorldUnlocked", 0), 1);

  // The game closes before the player is back on the menu.
  Relaunch();
  Frames(3);
  EXPECT_TRUE(gm().NewWorldUnlocked());
  // Read after the restart and while the reward is still owed, so the difference below is the
  // reward alone.
  const std::int64_t coins = gm().CurrentCoins();
  Seconds(2.5f);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(gm().CurrentCoins(), coins + 15000);

  // Granted once: the next start owes nothing.
  Relaunch();
  Seconds(2.5f);
  EXPECT_FALSE(gm().NewWorldUnlocked());
  EXPECT_EQ(Popup(), nullptr);
}

TEST_F(BattleScreen, ResetAsksFirstAndForgetsTheOwedReward) {
  LaunchPlayer();
  // Leaves two things for the reset to wipe: world 1 open and its reward owed. Cancelling must
  // keep the first, confirming must clear both.
  gm().UnlockNextWorld();
  ASSERT_TRUE(Tap("SettingsButton"));
  ASSERT_TRUE(Tap("ResetProgressButton"));
  EXPECT_TRUE(Shown("ResetConfirmPopup"));
  ASSERT_TRUE(Tap("CancelResetButton"));
  EXPECT_FALSE(Shown("ResetConfirmPopup"));
  EXPECT_TRUE(gm().IsWorldUnlocked(1));

  ASSERT_TRUE(Tap("ResetProgressButton"));
  ASSERT_TRUE(Tap("ConfirmResetButton"));
  Frames(3);
  EXPECT_FALSE(gm().IsWorldUnlocked(1));
  EXPECT_FALSE(gm().NewWorldUnlocked());
  EXPECT_FALSE(Shown("SettingsPopup"));
}

TEST_F(BattleScreen, SettingsSwitchesFlipTheStoredSettings) {
  LaunchPlayer();
  ASSERT_TRUE(Tap("SettingsButton"));
  EXPECT_TRUE(Shown("SettingsPopup"));
  struct Case {
    const char* button;
    const char* key;
    engine::Animator* animator;
  };
  // The table holds animators of the running menu, so it can be built only after LaunchPlayer.
  for (const Case c : {Case{"SettingsSoundSwitch", "SoundEffects", menu().soundSwitchAnimation},
                       Case{"SettingsMusicSwitch", "Music", menu().musicSwitchAnimation},
                       Case{"SettingsVibrationSwitch", "Vibrations", menu().vibrationSwitchAnimation}}) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(c.animator->GetBool("isOn"));
    ASSERT_TRUE(Tap(c.button));
    // The fallback is true, so a key that was never written reads as on; false here proves that
    // the tap stored it.
    EXPECT_FALSE(Utilities::StoredSettingsForms::GetBool(c.key, true));
    EXPECT_FALSE(c.animator->GetBool("isOn"));
    // The tap slides; the resting pose stays where the popup opened.
    EXPECT_TRUE(c.animator->GetBool("isDefaultOn"));
  }
  ASSERT_TRUE(Tap("CloseSettingsButton"));
  EXPECT_FALSE(Shown("SettingsPopup"));
  // Opening again rests every switch on its stored side.
  ASSERT_TRUE(Tap("SettingsButton"));
  EXPECT_FALSE(menu().musicSwitchAnimation->GetBool("isDefaultOn"));
}

}  // namespace

namespace {

TEST_F(BattleScreen, TheBackKeyClosesTheTopPopupOnly) {
  LaunchPlayer();
  ASSERT_TRUE(Tap("SettingsButton"));
  ASSERT_TRUE(Tap("ResetProgressButton"));
  ASSERT_TRUE(Shown("ResetConfirmPopup"));
  // One full press and release per call, so the second call has to count as a new press and close
  // just one more popup.
  auto back = [this] {
    engine::Input::PressKey(engine::Key::Escape);
    Frames(1);
    engine::Input::ReleaseKey(engine::Key::Escape);
    engine::Input::EndFrame();  // as the runner does after every frame
    Frames(1);
  };
  back();
  EXPECT_FALSE(Shown("ResetConfirmPopup"));
  EXPECT_TRUE(Shown("SettingsPopup"));
  back();
  EXPECT_FALSE(Shown("SettingsPopup"));
  EXPECT_TRUE(gm().IsWorldUnlocked(0));
}

}  // namespace

namespace {

TEST_F(BattleScreen, DeveloperButtonsOnlyWithTheDeveloperOption) {
  LaunchPlayer();
  EXPECT_EQ(Named("AddChestDev"), nullptr);
  EXPECT_EQ(Named("AddCoinsDevMode"), nullptr);

  // The option must be on before the launch, which is when the buttons are made; the first launch,
  // without it, made none.
  engine::DeveloperMode::SetEnabled(true);
  LaunchPlayer();
  // Off again before an assert can leave the test early, so later tests never see it; the buttons
  // already made keep working.
  engine::DeveloperMode::SetEnabled(false);
  const std::int64_t coins = gm().CurrentCoins();
  ASSERT_TRUE(Tap("AddCoinsDevMode"));
  EXPECT_EQ(gm().CurrentCoins(), coins + 1000);
  ASSERT_TRUE(Tap("AddChestDev"));
  // With all slots free the new chest takes slot 0, and it lies there idle until its timer is
  // started.
  EXPECT_FALSE(gm().IsChestSlotFree(0));
  EXPECT_EQ(View(0)->Look(), "idle");
}

}  // namespace
