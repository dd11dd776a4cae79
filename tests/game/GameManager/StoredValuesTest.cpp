/*
 * Fills the store with one extreme number under every numeric entry, launches the game on it and
 * plays part of a battle. Each round drops the old scene, resets the clock, presets the store and
 * only then launches, because the start-up is what reads the entries. The checks ask for ranges
 * and not exact values, as the same assertions have to hold for zero, minus one and both ends of
 * the 32-bit range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "game/Scene/GameSceneFixture.h"
#include "Scripts/GameManager/ChestSlotStatus.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "engine/platform/StoredSettings.h"

namespace {

using GameManager::GameManagerController;

// Every entry the game reads as a number, as an edited or damaged save could hold it.
void PresetEveryNumber(std::int32_t v) {
  engine::StoredSettings& store = engine::StoredSettings::instance();
  // Starts from an empty store, so entries written by the previous round's battle do not mix with
  // this round's number.
  store.DeleteAll();
  for (const char* name : {"BattleCount", "CurrentDifficultyLevel", "CurrentMissionID", "CurrentWorld",
                           "RunningChestSlot", "StartsCount", "TowerLevel", "TutorialStepReached", "PlayerDeckLoaded"}) {
    store.SetInt(name, v);
  }
  for (int w = 0; w < 5; ++w) {
    store.SetInt("World_" + std::to_string(w) + "_BattleCounter", v);
    store.SetInt("WorldUnlocked_" + std::to_string(w), v);
  }
  for (int i = 0; i < 4; ++i) {
    for (const char* prefix : {"ChestType_", "ChestTaken_", "ChestRunning_", "ChestOpenTime_"}) {
      // Each chest entry is written plain and as a low and a high half, so it is damaged whichever
      // way it is read back.
      const std::string name = prefix + std::to_string(i);
      store.SetInt(name, v);
      store.SetInt(name + "_lowBits", v);
      store.SetInt(name + "_highBits", v);
    }
  }
  for (const char* id : {"warrior_1_common", "warrior_2_common", "warrior_3_common", "warrior_4_common",
                         "warrior_1_rare", "warrior_2_rare", "warrior_1_epic", "warrior_5_epic"}) {
    store.SetInt(std::string(id) + "_Cards", v);
    store.SetInt(std::string(id) + "_Level", v);
  }
  store.SetFloat("TotalBattleTime", static_cast<float>(v));
  // Comes after DeleteAll, so that clearing the store cannot undo it.
  Tutorial::TutorialController::SetDone();
}

class StoredValuesTest : public GameSceneFixture {};

// Whatever number a stored entry holds, the start-up and a battle read it
// within range: counters stop instead of wrapping, levels and cards stay
// within what costs and stats can be built from, slot types and indices name
// real ones.
TEST_F(StoredValuesTest, ExtremeStoredNumbersAreReadWithinRangeAndABattleRuns) {
  for (std::int32_t v : {0, -1, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}) {
    SCOPED_TRACE(v);
    // The old scene goes before the store is filled, so nothing it might still write can replace a
    // preset number.
    scene_.reset();
    engine::Time::Reset();
    PresetEveryNumber(v);
    Launch();
    ASSERT_TRUE(gm().isDataLoaded) << gm().dataError();

    // A counter stored at the maximum may stay there or sit one below it. Had it wrapped round to
    // the minimum, this would fail.
    EXPECT_GE(gm().StartsCount(), std::min(v, std::numeric_limits<std::int32_t>::max() - 1));
    EXPECT_GE(gm().RunningChestSlot(), -1);
    EXPECT_LT(gm().RunningChestSlot(), GameManagerController::CHESTS_COUNT);
    for (const char* id : {"warrior_1_common", "warrior_1_epic"}) {
      const GameManager::WarriorData data = gm().GetWarriorData(id);
      EXPECT_GE(data.Level, 1) << id;
      EXPECT_GE(data.Cards, 0) << id;
      // Must stay above zero because the upgrade progress is the cards divided by this cost. A
      // cost that overflowed at a huge stored level could turn negative.
      EXPECT_GT(data.NextLevelCards, 0) << id;
      EXPECT_GT(data.Health, 0) << id;
      EXPECT_GE(data.Attack, 0) << id;
      EXPECT_GE(gm().GetWarriorCardsUpgradeProgress(id), 0.0f) << id;
    }
    for (int slot = 0; slot < GameManagerController::CHESTS_COUNT; ++slot) {
      if (gm().IsChestSlotFree(slot)) continue;
      const auto status = gm().GetChestSlotStatus(slot);
      EXPECT_GE(static_cast<int>(status.chestType), 0);
      EXPECT_LE(static_cast<int>(status.chestType), 2);
      EXPECT_NO_THROW(gm().GetChestInfo(slot));
    }

    const int battles = gm().BattleCount();
    gm().StartBattleClicked();
    // The battle begins some frames after the click, so this waits for up to 120 frames, two
    // seconds at 60 frames a second.
    for (int i = 0; i < 120 && !gm().hasBattleStarted; ++i) Frames(1);
    ASSERT_TRUE(gm().hasBattleStarted);
    Frames(600);
    EXPECT_GE(gm().BattleCount(), battles);  // counted, or held at the top
    EXPECT_GE(gm().CurrentFood(), 0);
  }
}

}  // namespace
