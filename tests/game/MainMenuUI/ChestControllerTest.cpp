#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/MainMenuUI/MainMenuFixture.h"

namespace {

using GameManager::ChestType;

class ChestSlotView : public MainMenuFixture {
 protected:
  // A chest started in slot 0: a Common waits 4 minutes (full price 2 gems, 2 per started five
  // minutes), a Rare 45 minutes (full price 18).
  void StartChestInSlot0(ChestType type) {
    PutChest(0, type);
    LaunchPlayer();
    ASSERT_TRUE(Tap("ChestSlot_0"));
    ASSERT_TRUE(Tap("StartChestPopupButton"));
    Frames(2);
  }
};

TEST_F(ChestSlotView, EachSlotStateHasItsLook) {
  struct Case {
    const char* name;
    std::function<void(GameManager::GameManagerController&)> setUp;
    const char* look;
  };
  const Case cases[] = {
      {"empty", [](auto&) {}, "empty"},
      {"idle", [](auto&) { PutChest(1, ChestType::Rare); }, "idle"},
      {"running",
       [](auto& gm) {
         PutChest(1, ChestType::Rare);
         gm.StartChestTimer(1);
       },
       "running"},
      {"ready",
       [](auto& gm) {
         PutChest(1, ChestType::Rare);
         gm.StartChestTimer(1);
         gm.SetChestOpenTime(1, engine::Time::UnixNow() - 1);
       },
       "ready"},
  };
  LaunchPlayer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gm().ForceClearAllChests();
    c.setUp(gm());
    menu().PopulateChests();
    MainMenuUI::ChestController* view = View(1);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Look(), c.look);
    // Exactly one look shows.
    const int shown = view->EmptySlotParent->activeSelf() + view->IdleChestParent->activeSelf() +
                      view->RunningChestParent->activeSelf() + view->ReadyToCollectParent->activeSelf();
    EXPECT_EQ(shown, 1);
  }
  // The idle look names the type and its timer; the running look its time and price.
  gm().ForceClearAllChests();
  PutChest(1, ChestType::Rare);
  PutChest(2, ChestType::Common);
  gm().StartChestTimer(2);
  menu().PopulateChests();
  EXPECT_EQ(TextOf(View(1)->IdleChestTypeText), "Rare");
  EXPECT_EQ(TextOf(View(1)->IdleChestTimerText), "45min");
  EXPECT_EQ(TextOf(View(2)->RunningChestTimerText), "4min 0sec");
  EXPECT_EQ(TextOf(View(2)->RunningGemText), "2");
}

TEST_F(ChestSlotView, TurnsReadyInTheSecondItsTimeIsUp) {
  StartChestInSlot0(ChestType::Common);
  MoveClock(4 * 60 - 1);
  Frames(2);
  EXPECT_EQ(View(0)->Look(), "running");
  EXPECT_EQ(TextOf(View(0)->RunningChestTimerText), "1sec");

  // At the open time the slot is ready in the store and on the screen alike.
  MoveClock(1);
  Frames(2);
  EXPECT_TRUE(gm().GetChestSlotStatus(0).isUnlocked);
  EXPECT_EQ(View(0)->Look(), "ready");
}

// A tap in the second the time runs out, before the view has redrawn itself:
// the chest opens; its finished wait is never started over.
TEST_F(ChestSlotView, ATapAsTheTimeRunsOutOpensTheChest) {
  for (const int late : {0, 1}) {
    SCOPED_TRACE(late);
    engine::StoredSettings::instance().DeleteAll();
    StartChestInSlot0(ChestType::Common);
    MoveClock(4 * 60 + late);
    GameSceneFixture::Tap("ChestSlot_0");
    EXPECT_FALSE(Shown("StartChestPopupButton"));
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(gm().IsChestSlotFree(0));
    EXPECT_EQ(gm().RunningChestSlot(), -1);
  }
}

// The longest countdown a slot shows stays inside the frame's inner panel.
TEST_F(ChestSlotView, TheCountdownStaysInsideTheSlotsFrame) {
  auto renderer = engine::Renderer::Offscreen(540, 960);
  PutChest(0, ChestType::Rare);  // 45 minutes
  LaunchPlayer();
  gm().StartChestTimer(0);
  menu().PopulateChests();
  MoveClock(1);
  Frames(2);
  engine::Text* timer = View(0)->RunningChestTimerText;
  ASSERT_EQ(TextOf(timer), "44min 59sec");
  const engine::Rect box = engine::RectTransform::Of(timer->gameObject())->worldRect();
  const engine::Rect slot = engine::RectTransform::Of(View(0)->gameObject())->worldRect();
  // The frame (Sprites/UI/Menu/SlotFrame) leaves x 14 to 226 of the 240-wide slot inside its border.
  EXPECT_GE(box.x - slot.x, 14);
  EXPECT_LE(box.x + box.w - slot.x, 226);
  EXPECT_LE(timer->PreferredSize().x, box.w);
}

TEST_F(ChestSlotView, OpenNowPriceStepsDownEveryFiveWholeMinutes) {
  StartChestInSlot0(ChestType::Rare);
  struct Step {
    int secondsLeft;
    const char* price;
  };
  // Price 2 per started five whole minutes, never above the full price 18.
  const Step steps[] = {{2700, "18"}, {2400, "18"}, {2399, "16"}, {600, "6"},
                        {599, "4"},   {300, "4"},   {299, "2"},   {30, "2"}};
  int left = 2700;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.secondsLeft);
    MoveClock(left - s.secondsLeft);
    left = s.secondsLeft;
    Frames(2);
    EXPECT_EQ(TextOf(View(0)->RunningGemText), s.price);
  }
}

TEST_F(ChestSlotView, TappingAnEmptySlotDoesNothing) {
  LaunchPlayer();
  {
    // The capture ends with this block, so only lines logged by the tap itself count.
    engine::Debug::Capture log;
    ASSERT_TRUE(Tap("ChestSlot_2"));
    EXPECT_TRUE(log.lines().empty());
  }
  Frames(1);
  EXPECT_FALSE(Shown("StartChestPopup"));
  EXPECT_EQ(Popup(), nullptr);
}

TEST_F(ChestSlotView, TappingAChestOpensTheRightPopup) {
  PutChest(0, ChestType::Common);
  PutChest(1, ChestType::Epic);
  LaunchPlayer();
  gm().StartChestTimer(1);
  menu().PopulateChests();

  ASSERT_TRUE(Tap("ChestSlot_0"));
  EXPECT_TRUE(Shown("StartChestPopupButton"));
  EXPECT_FALSE(Shown("StartChestPopupInProgressParent"));
  EXPECT_EQ(TextOf(menu().StartChestPopupButtonTimeText), "4 min");
  EXPECT_EQ(TextOf(menu().StartChestPopupCoinsRangeText), "600-1200");

  ASSERT_TRUE(Tap("ChestSlot_1"));
  EXPECT_FALSE(Shown("StartChestPopupButton"));
  EXPECT_TRUE(Shown("StartChestPopupInProgressParent"));
  EXPECT_EQ(TextOf(menu().StartChestPopupTierText), "Epic");
}

}  // namespace
