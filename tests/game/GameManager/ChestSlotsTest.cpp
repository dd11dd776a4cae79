/*
 * Checks how chests are added to slots, timed, priced, opened and removed, and what each step
 * leaves in the stored settings. Chest timers follow a wall clock that the tests move forwards and
 * backwards, while the pause between two added chests follows game time, so the two are advanced
 * separately. A slot's status is worked out when it is read, and that read also clears the running
 * flag of a chest that has become ready. Tests therefore read the status before they check what
 * may start next.
 */
#include <gtest/gtest.h>

#include <limits>

#include <stdexcept>

#include "GameManagerTestFixture.h"
#include "Scripts/Utilities/StoredSettingsForms.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"

namespace GameManagerTests {
namespace {

using engine::StoredSettings;
using Utilities::StoredSettingsForms;
using Utilities::TimeSpan;

// Chest data in the fixture: Common 60 minutes, Rare 120, Epic 3; weights 50/30/20; P = 2.
class ChestSlotsTest : public GameManagerFixture {
 protected:
  // The seed is set after the base set-up, so whatever that draws cannot shift the chest types
  // drawn in a test.
  void SetUp() override {
    GameManagerFixture::SetUp();
    engine::Random::Seed(7);
  }
  // A chest of the given type in the lowest free slot, as a won battle leaves it.
  int PlaceChest(ChestType type) {
    // Rigging fixes the type that AddChest would otherwise draw by weight. The 5.1 s step gets
    // past the five-second repeat guard, so chests can be placed one after another. The slot is
    // read before the rigged chest is cleared, and clearing makes later chests random again.
    gm->SetNextRiggedChest(type, {{"coins", 1}});
    StepGameTime(5.1);
    EXPECT_TRUE(gm->AddChest().has_value());
    const int slot = gm->riggedChestSlot();
    gm->ClearRiggedChest();
    return slot;
  }
  // Converts ticks to whole seconds, and the integer division drops any fraction towards zero.
  int RemainingSeconds(int slot) {
    return static_cast<int>(gm->GetChestSlotStatus(slot).remainingTime.ticks() / TimeSpan::TicksPerSecond);
  }
};

TEST_F(ChestSlotsTest, TimerFollowsTheWallClockBothWays) {
  const int slot = PlaceChest(ChestType::Common);
  ASSERT_EQ(slot, 0);
  auto status = gm->GetChestSlotStatus(0);
  EXPECT_FALSE(status.isUnlocked);
  EXPECT_FALSE(status.isRunning);
  EXPECT_EQ(status.chestType, ChestType::Common);
  // A slot without an open time behaves as if -1 were stored, hence -1 minus the current time. The
  // result is far below zero, yet the chest is not unlocked, so a negative remaining time alone
  // does not mean ready.
  EXPECT_EQ(RemainingSeconds(0), -1 - WallNow());  // never started
  EXPECT_TRUE(gm->CanStartChest());

  gm->StartChestTimer(0);
  // What is stored is the moment of opening and not a countdown, so the timer goes on while the
  // game is closed. Common takes 60 minutes, which is 3600 s.
  EXPECT_EQ(StoredSettingsForms::GetLong("ChestOpenTime_0"), WallNow() + 3600);
  EXPECT_EQ(gm->RunningChestSlot(), 0);
  EXPECT_FALSE(gm->CanStartChest());
  status = gm->GetChestSlotStatus(0);
  EXPECT_TRUE(status.isRunning);
  EXPECT_FALSE(status.isUnlocked);
  EXPECT_EQ(RemainingSeconds(0), 3600);
  EXPECT_EQ(gm->GetChestRemainingTime(0).ticks(), 3600 * TimeSpan::TicksPerSecond);

  AdvanceWall(3599.5);  // fractions of a second do not count
  EXPECT_TRUE(gm->GetChestSlotStatus(0).isRunning);
  // The chest is ready at the exact second of its open time, not one second later.
  SetWall(kStartWall + 3600);
  status = gm->GetChestSlotStatus(0);
  EXPECT_TRUE(status.isUnlocked);
  EXPECT_FALSE(status.isRunning);
  EXPECT_EQ(RemainingSeconds(0), 0);
  // The status read above has cleared this flag, which is what lets another chest start.
  EXPECT_FALSE(StoredSettingsForms::GetBool("ChestRunning_0"));
  EXPECT_TRUE(gm->CanStartChest());
  EXPECT_EQ(gm->RunningChestSlot(), -1);

  // The clock is set back after the chest became ready: it waits idle again.
  AdvanceWall(-120);
  status = gm->GetChestSlotStatus(0);
  EXPECT_FALSE(status.isUnlocked);
  EXPECT_FALSE(status.isRunning);
  // The open time is still stored, so setting the clock back by 120 s leaves 120 s to go.
  EXPECT_EQ(RemainingSeconds(0), 120);
  EXPECT_TRUE(gm->CanStartChest());
  // Starting again writes a new open time with the full hour instead of continuing from the 120 s
  // left.
  gm->StartChestTimer(0);
  EXPECT_EQ(RemainingSeconds(0), 3600);
}

TEST_F(ChestSlotsTest, ChestThatRanOutWhileClosedIsReadyAtLaunch) {
  PlaceChest(ChestType::Rare);
  gm->StartChestTimer(0);
  Relaunch();
  // Rare takes 120 minutes, so this is one second past its open time.
  AdvanceWall(2 * 3600 + 1);
  EXPECT_EQ(gm->RunningChestSlot(), 0);  // as stored when the game closed
  const auto status = gm->GetChestSlotStatus(0);
  EXPECT_TRUE(status.isUnlocked);
  EXPECT_EQ(status.chestType, ChestType::Rare);
  // The status read in between cleared the running flag, so a new timer may start although the
  // slot was still reported as running before it.
  EXPECT_TRUE(gm->CanStartChest());
}

TEST_F(ChestSlotsTest, OnlyOneTimerRunsAndTheFirstRunningSlotIsReported) {
  PlaceChest(ChestType::Common);
  PlaceChest(ChestType::Rare);
  // Starting slot 1 while slot 0 sits idle shows that the search looks for a running timer and not
  // for the first taken slot.
  gm->StartChestTimer(1);
  EXPECT_EQ(gm->RunningChestSlot(), 1);
  EXPECT_FALSE(gm->CanStartChest());
  gm->RemoveChest(1);
  EXPECT_EQ(gm->RunningChestSlot(), -1);
  EXPECT_TRUE(gm->CanStartChest());
}

TEST_F(ChestSlotsTest, OpenNowPriceSteps) {
  PlaceChest(ChestType::Common);  // 60 minutes, full price 2 * 12 = 24
  EXPECT_EQ(gm->GetChestGemOpenFullPrice(ChestType::Common), 24);
  EXPECT_EQ(gm->GetChestGemOpenFullPrice(ChestType::Rare), 48);
  EXPECT_EQ(gm->GetChestGemOpenFullPrice(ChestType::Epic), 2);
  gm->StartChestTimer(0);
  const std::int64_t openAt = WallNow() + 3600;
  struct Case {
    int secondsLeft, price;
  };
  // The price is 2 gems for each five-minute step, counting the one just begun, up to the full
  // price. With 600 s left that is 600 / 300 + 1 = 3 steps, so 6 gems, and 599 s gives 2 steps, so
  // 4. At 3600 s it would be 13 steps, but the full 12 cap it at 24.
  for (const Case& c : {Case{3600, 24}, Case{3599, 24}, Case{600, 6}, Case{599, 4}, Case{300, 4}, Case{299, 2},
                        Case{30, 2}, Case{1, 2}}) {
    SetWall(static_cast<double>(openAt - c.secondsLeft));
    EXPECT_EQ(gm->GetChestGemOpenPrice(0), c.price) << c.secondsLeft << " s left";
  }

  // A type that opens in under 5 minutes costs one step, never nothing.
  gm->RemoveChest(0);
  PlaceChest(ChestType::Epic);
  gm->StartChestTimer(0);
  EXPECT_EQ(gm->GetChestGemOpenPrice(0), 2);
}

TEST_F(ChestSlotsTest, OpeningWithGemsNeedsTheWholePrice) {
  PlaceChest(ChestType::Common);
  gm->StartChestTimer(0);
  AdvanceWall(3600 - 299);  // 4:59 left: price 2
  // One gem against a price of 2 must change nothing: the gem stays and the timer runs on.
  gm->SetGems(1);
  gm->UnlockChestWithGems(0);
  EXPECT_EQ(gm->Gems(), 1);
  EXPECT_TRUE(gm->GetChestSlotStatus(0).isRunning);

  gm->SetGems(5);
  gm->UnlockChestWithGems(0);
  EXPECT_EQ(gm->Gems(), 3);
  // Paying moves the open time 5 s into the past, so the next status read finds the chest ready by
  // the ordinary rule.
  EXPECT_EQ(StoredSettingsForms::GetLong("ChestOpenTime_0"), WallNow() - 5);
  EXPECT_TRUE(StoredSettingsForms::GetBool("ChestRunning_0"));  // until the next status read
  const auto status = gm->GetChestSlotStatus(0);
  EXPECT_TRUE(status.isUnlocked);
  EXPECT_FALSE(status.isRunning);
  EXPECT_FALSE(StoredSettingsForms::GetBool("ChestRunning_0"));
}

TEST_F(ChestSlotsTest, AChestWhoseTimeIsUpIsNeverSoldForGems) {
  // At the open time itself, and past it.
  for (const int late : {0, 1, 90}) {
    SCOPED_TRACE(late);
    gm->ForceClearAllChests();
    PlaceChest(ChestType::Common);
    gm->StartChestTimer(0);
    AdvanceWall(3600 + late);
    // Fifty gems would cover even the full price of 24, so an unchanged balance cannot come from
    // having too few.
    gm->SetGems(50);
    gm->UnlockChestWithGems(0);
    EXPECT_EQ(gm->Gems(), 50);
    EXPECT_TRUE(gm->GetChestSlotStatus(0).isUnlocked);
  }
}

TEST_F(ChestSlotsTest, BattleLengthPicksTheFirstMatchingRange) {
  struct Case {
    float seconds;
    int common, rare, epic;
  };
  // A length of exactly 60 or 180 s still belongs to the earlier range, while 61 and 180.5 fall
  // into the next one. The first row keeps the base weights of 50, 30 and 20.
  for (const Case& c : {Case{0, 50, 30, 20}, Case{60, 50, 30, 20}, Case{61, 50, 180, 40}, Case{180, 50, 180, 40},
                        Case{180.5f, 50, 90, 200}, Case{86400, 50, 90, 200}}) {
    gm->ForceClearAllChests();
    StepGameTime(5.1);
    // The timer is set after the game time step, so AddChest sees exactly the length under test.
    gm->SetBattleTimer(c.seconds);
    engine::Debug::Capture log;
    ASSERT_TRUE(gm->AddChest().has_value());
    const std::string at = " after " + std::to_string(c.seconds) + " s";
    EXPECT_TRUE(log.Contains("new chance for Common : " + std::to_string(c.common))) << at;
    EXPECT_TRUE(log.Contains("new chance for Rare : " + std::to_string(c.rare))) << at;
    EXPECT_TRUE(log.Contains("new chance for Epic : " + std::to_string(c.epic))) << at;
    // Exactly one range is applied.
    int applied = 0;
    // rfind with position 0 matches only at the start of the line, so this counts the lines that
    // begin with the text, adding 1 for each.
    for (const auto& line : log.lines()) applied += line.text.rfind("new chance for Rare", 0) == 0;
    EXPECT_EQ(applied, 1) << at;
    EXPECT_TRUE(log.Contains("minTime 0  maxTime 60")) << at;
  }
}

TEST_F(ChestSlotsTest, AddedChestIsIdleInTheLowestFreeSlot) {
  // With slots 0 and 2 taken, the lowest free slot is 1 and slot 3 has to stay free.
  gm->SetChestSlotTaken(0, true);
  gm->SetChestSlotTaken(2, true);
  engine::Debug::Capture log;
  const auto type = gm->AddChest();
  ASSERT_TRUE(type.has_value());
  EXPECT_TRUE(log.Contains("Apply Rigged Chest : False"));
  EXPECT_TRUE(log.Contains("New Chest Type : " + GameManager::ToString(*type)));
  EXPECT_FALSE(gm->IsChestSlotFree(1));
  EXPECT_EQ(gm->GetChestTypeFromSlot(1), *type);
  EXPECT_FALSE(StoredSettingsForms::HasLong("ChestOpenTime_1"));
  const auto status = gm->GetChestSlotStatus(1);
  EXPECT_FALSE(status.isUnlocked);
  EXPECT_FALSE(status.isRunning);
  EXPECT_TRUE(gm->IsChestSlotFree(3));
}

TEST_F(ChestSlotsTest, RepeatGuardOnGameTime) {
  ASSERT_TRUE(gm->AddChest().has_value());  // the very first call always passes
  StepGameTime(4.9);
  EXPECT_FALSE(gm->AddChest().has_value());
  EXPECT_TRUE(gm->IsChestSlotFree(1));
  // Makes 5.1 s since the first chest. The refused call at 4.9 s did not start the guard again, or
  // this one would fail too.
  StepGameTime(0.2);
  EXPECT_TRUE(gm->AddChest().has_value());
  EXPECT_FALSE(gm->IsChestSlotFree(1));

  // With every slot taken nothing is added, yet the guard starts again.
  for (int i = 0; i < GameManagerController::CHESTS_COUNT; ++i) gm->SetChestSlotTaken(i, true);
  StepGameTime(5.1);
  EXPECT_FALSE(gm->AddChest().has_value());
  gm->RemoveChest(2);
  // Slot 2 is free now, but just 1 s has passed since the call that found every slot taken, so the
  // guard refuses. The next step brings it to 5.2 s.
  StepGameTime(1);
  EXPECT_FALSE(gm->AddChest().has_value());
  EXPECT_TRUE(gm->IsChestSlotFree(2));
  StepGameTime(4.2);
  EXPECT_TRUE(gm->AddChest().has_value());
  EXPECT_FALSE(gm->IsChestSlotFree(2));
}

TEST_F(ChestSlotsTest, RemovingAndClearingDeleteTheSlotEntries) {
  PlaceChest(ChestType::Rare);
  PlaceChest(ChestType::Epic);
  gm->StartChestTimer(1);
  auto& store = StoredSettings::instance();
  gm->RemoveChest(1);
  EXPECT_TRUE(gm->IsChestSlotFree(1));
  // The taken entry stays in the store with a new value, while the other entries of the slot are
  // deleted. The open time fills two keys because a 64-bit number is stored as two halves.
  EXPECT_TRUE(store.HasKey("ChestTaken_1"));
  for (const char* key : {"ChestType_1", "ChestOpenTime_1_lowBits", "ChestOpenTime_1_highBits", "ChestRunning_1"}) {
    EXPECT_FALSE(store.HasKey(key)) << key;
  }
  EXPECT_EQ(gm->RunningChestSlot(), -1);
  EXPECT_FALSE(gm->IsChestSlotFree(0));

  gm->StartChestTimer(0);
  gm->ForceClearAllChests();
  for (int i = 0; i < GameManagerController::CHESTS_COUNT; ++i) EXPECT_TRUE(gm->IsChestSlotFree(i)) << i;
  EXPECT_EQ(gm->RunningChestSlot(), -1);
  EXPECT_FALSE(store.HasKey("ChestType_0"));

  // The exception is caught by hand because its text is checked as well as its type.
  try {
    gm->GetChestSlotStatus(0);
    ADD_FAILURE() << "no error for a free slot";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Chest slot is free");
  }
}

TEST_F(ChestSlotsTest, ChestSpritesByTypeAndState) {
  // Just these two sprites exist in the temporary folder. The open Rare chest is left out on
  // purpose, so that asking for it gives null.
  TempSpriteRoot sprites({"Sprites/Chests/Rare_Chest_Closed", "Sprites/Chests/Epic_Chest_Open"});
  const engine::SpritePtr closed = GameManagerController::GetChestSprite(ChestType::Rare, false);
  const engine::SpritePtr open = GameManagerController::GetChestSprite(ChestType::Epic, true);
  ASSERT_NE(closed, nullptr);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(closed->path(), "Sprites/Chests/Rare_Chest_Closed");
  EXPECT_EQ(open->path(), "Sprites/Chests/Epic_Chest_Open");
  EXPECT_EQ(GameManagerController::GetChestSprite(ChestType::Rare, true), nullptr);
}


// Clocks set far off (±1e12 s) and open times an edited save holds give the
// longest span of the right sign, never a wrapped one.
TEST_F(ChestSlotsTest, ExtremeClocksAndStoredTimesGiveClampedSpans) {
  const int slot = PlaceChest(ChestType::Common);
  gm->StartChestTimer(slot);
  struct Case {
    double wall;
    std::int64_t openTime;
    bool ready;
  };
  const std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  const std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  // A chest is ready when its open time is not after the clock. The open times built from
  // WallNow() are fixed here, before the loop moves the clock. The largest value minus a clock of
  // -1e12 does not fit in 64 bits, and a wrapped result would make that chest look ready.
  const Case cases[] = {
      {1e12, WallNow() + 3600, true},       {-1e12, WallNow() + 3600, false},
      {kStartWall, kMax, false},            {kStartWall, kMin, true},
      {-1e12, kMax, false},                 {1e12, kMin, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.wall) + " " + std::to_string(c.openTime));
    SetWall(c.wall);
    StoredSettingsForms::SetLong("ChestOpenTime_" + std::to_string(slot), c.openTime);
    const auto status = gm->GetChestSlotStatus(slot);
    EXPECT_EQ(status.isUnlocked, c.ready);
    // The span must be positive exactly when the chest is not ready, so its sign and the unlocked
    // flag have to agree.
    EXPECT_EQ(status.remainingTime.ticks() > 0, !c.ready);
    EXPECT_EQ(gm->GetChestRemainingTime(slot).ticks() > 0, !c.ready);
    EXPECT_GE(gm->GetChestGemOpenPrice(slot), 0);
  }
}

}  // namespace
}  // namespace GameManagerTests
