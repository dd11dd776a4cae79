#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scene/GameStateDump.h"
#include "game/MainMenuUI/MainMenuFixture.h"

namespace {

using GameManager::ChestType;

// The unlock of a new world and its reward, played as a finger plays it:
// taps go through the event system, so nothing is pressed past an overlay.
class WorldUnlock : public MainMenuFixture {
 protected:
  // A won battle unlocked the next world; coming back to the menu plays the unlock.
  void WinAndReturnToTheMenu() {
    gm().UnlockNextWorld();
    gm().MainMenuHolder->SetActive(false);
    gm().MainMenuHolder->SetActive(true);
    Frames(5);
    ASSERT_TRUE(menu().isUnlockAnimationPlaying());
  }
  void Finger(const std::string& name) { GameSceneFixture::Tap(name); }
  // The chest opening popups on the screen.
  int OpeningPopups() const {
    int count = 0;
    for (const auto& o : scene_->objects()) {
      if (!o->destroyPending() && o->name() == "ChestOpenRewardPopup" && o->activeInHierarchy()) ++count;
    }
    return count;
  }
  // A tap only where the object would take it (the summary page covers the prize area).
  void TryFinger(const std::string& name) {
    engine::GameObject* object = ShownOrNamed(name);
    if (object && object->activeInHierarchy() && events().RaycastTop(Centre(object)) == object) Finger(name);
  }
  void TapThroughAndClose() {
    for (int i = 0; i < 12 && !Shown("Close_Button"); ++i) {
      TryFinger("NextPrizeArea");
      Seconds(1.2f);
    }
    Finger("Close_Button");
    Frames(2);
  }
  static std::vector<std::string> Names(const nlohmann::ordered_json& list) {
    return list.get<std::vector<std::string>>();
  }
  int Cards(const char* id) { return gm().GetWarriorCards(id); }
};

// World 1's reward: 15,000 coins, 10 cards of warrior_1_common, none of warrior_5_common (world 2's).
TEST_F(WorldUnlock, AWorldArrowDuringTheUnlockNeitherLosesNorSwapsTheReward) {
  for (const char* arrow : {"PreviousWorldButton", "NextWorldButton"}) {
    SCOPED_TRACE(arrow);
    engine::StoredSettings::instance().DeleteAll();
    LaunchPlayer();
    const std::int64_t coins = gm().CurrentCoins();
    const int common1 = Cards("warrior_1_common");
    const int common5 = Cards("warrior_5_common");
    WinAndReturnToTheMenu();
    Seconds(0.5f);
    Finger(arrow);
    Seconds(2);

    ASSERT_EQ(OpeningPopups(), 1);
    EXPECT_EQ(gm().CurrentCoins(), coins + 15000);
    EXPECT_EQ(Cards("warrior_1_common"), common1 + 10);
    EXPECT_EQ(Cards("warrior_5_common"), common5);
    EXPECT_EQ(gm().CurrentWorld(), 1);
    EXPECT_FALSE(gm().NewWorldUnlocked());
    TapThroughAndClose();

    // Paid once: the menu shown again owes nothing.
    gm().MainMenuHolder->SetActive(false);
    gm().MainMenuHolder->SetActive(true);
    Seconds(2.5f);
    EXPECT_EQ(OpeningPopups(), 0);
    EXPECT_EQ(gm().CurrentCoins(), coins + 15000);
  }
}

TEST_F(WorldUnlock, TheArrowsRestUntilTheUnlockHasPlayed) {
  LaunchPlayer();
  WinAndReturnToTheMenu();
  EXPECT_FALSE(menu().PreviousWorldButton->interactable());
  EXPECT_FALSE(menu().NextWorldButton->interactable());
  Seconds(2);
  EXPECT_TRUE(menu().PreviousWorldButton->interactable());
  EXPECT_TRUE(menu().NextWorldButton->interactable());
}

TEST_F(WorldUnlock, TheRewardOwedIsTheUnlockedWorldsWhereverThePlayerStands) {
  LaunchPlayer();
  const std::int64_t coins = gm().CurrentCoins();
  const int common1 = Cards("warrior_1_common");
  const int common5 = Cards("warrior_5_common");
  gm().UnlockNextWorld();
  EXPECT_EQ(gm().NewWorldRewardWorld(), 1);
  // The current world moved on before the reward was paid, and the game closed.
  gm().SetWorld(2);
  Relaunch();
  EXPECT_EQ(gm().NewWorldRewardWorld(), 1);
  Seconds(2.5f);
  ASSERT_EQ(OpeningPopups(), 1);
  EXPECT_EQ(gm().CurrentCoins(), coins + 15000);
  EXPECT_EQ(Cards("warrior_1_common"), common1 + 10);
  EXPECT_EQ(Cards("warrior_5_common"), common5);
  EXPECT_EQ(gm().CurrentWorld(), 1);
  EXPECT_EQ(gm().NewWorldRewardWorld(), -1);
}

TEST_F(WorldUnlock, AChestOpenedDuringTheUnlockComesFirstAndTheRewardWaitsItsTurn) {
  PutChest(0, ChestType::Common);
  LaunchPlayer();
  gm().StartChestTimer(0);
  gm().SetChestOpenTime(0, engine::Time::UnixNow() - 1);
  menu().PopulateChests();
  int opened = 0;
  menu().OnChestRewardPopupOpened.Subscribe([&] { ++opened; });
  WinAndReturnToTheMenu();
  Finger("ChestSlot_0");
  ASSERT_EQ(OpeningPopups(), 1);
  const std::int64_t coinsWithTheChest = gm().CurrentCoins();

  // The unlock ends under the chest's popup: the reward waits, nothing is paid yet.
  Seconds(2);
  EXPECT_EQ(OpeningPopups(), 1);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(gm().CurrentCoins(), coinsWithTheChest);
  const nlohmann::ordered_json state = Scene::GameStateDump::Collect();
  EXPECT_EQ(Names(state["screen"]["popups"]), std::vector<std::string>{"ChestOpenRewardPopup"});
  EXPECT_EQ(Names(state["screen"]["waitingPopups"]), std::vector<std::string>{"ChestOpenRewardPopup"});

  TapThroughAndClose();
  Frames(2);
  EXPECT_EQ(OpeningPopups(), 1);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(gm().CurrentCoins(), coinsWithTheChest + 15000);
  EXPECT_TRUE(Names(Scene::GameStateDump::Collect()["screen"]["waitingPopups"]).empty());
}

TEST_F(WorldUnlock, TheRewardWaitsForTheSettingsToClose) {
  LaunchPlayer();
  const std::int64_t coins = gm().CurrentCoins();
  WinAndReturnToTheMenu();
  Finger("SettingsButton");
  Seconds(2);
  EXPECT_EQ(OpeningPopups(), 0);
  EXPECT_EQ(gm().CurrentCoins(), coins);
  EXPECT_TRUE(gm().NewWorldUnlocked());

  Finger("CloseSettingsButton");
  Frames(2);
  EXPECT_EQ(OpeningPopups(), 1);
  EXPECT_EQ(gm().CurrentCoins(), coins + 15000);
}

TEST_F(WorldUnlock, TheStateListsTheOpenPopupsTopLast) {
  PutChest(1, ChestType::Rare);
  LaunchPlayer();
  auto popups = [] { return Names(Scene::GameStateDump::Collect()["screen"]["popups"]); };
  EXPECT_TRUE(popups().empty());
  Finger("SettingsButton");
  Finger("ResetProgressButton");
  EXPECT_EQ(popups(), (std::vector<std::string>{"SettingsPopup", "ResetConfirmPopup"}));
  Finger("CancelResetButton");
  Finger("CloseSettingsButton");
  Finger("ChestSlot_1");
  Finger("StartChestPopupButton");
  Finger("ChestSlot_1");
  EXPECT_EQ(popups(), std::vector<std::string>{"StartChestPopup"});
  // A notice over the popup stands above it.
  gm().SetGems(0);
  Finger("OpenChestNowButton");
  EXPECT_EQ(popups(), (std::vector<std::string>{"StartChestPopup", "OpenChestNotEnoughGemsPopup"}));
}

}  // namespace
