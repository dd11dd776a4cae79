/*
 * Checks how the game manager handles worlds in a launched scene: unlocking and moving on, names
 * that depend on the world, the auto-summon rule, battle counters and the battle timer. The
 * fixture finishes the tutorial setup and launches before each test, so the manager has its data
 * loaded. World progress lives in stored settings as well as in the manager, so some tests write
 * or read the keys directly to set up a state or to prove that a value was stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Scene/GameSceneFixture.h"
#include "Scripts/Quillmoor/QuillmoorController.h"
#include "Scripts/Utilities/StoredSettingsForms.h"
#include "engine/core/Debug.h"

namespace {

using GameManager::GameManagerController;
using Utilities::StoredSettingsForms;

class Worlds : public GameSceneFixture {
 protected:
  // The tutorial preset has to be in the settings before Launch starts the scene. The assertions
  // stop a test early if the data is not loaded or has too few worlds for the numbers used below.
  void SetUp() override {
    GameSceneFixture::SetUp();
    PresetTutorialDone();
    Launch();
    ASSERT_TRUE(gm().isDataLoaded);
    ASSERT_GE(gm().TotalWorlds(), 4) << "the examples need worlds 0 to 3";
  }
  // Writes the stored flag directly instead of calling UnlockWorld, so setting up a case does not
  // touch the mission progress that unlocking can report.
  static void Unlock(int world) { StoredSettingsForms::SetBool("WorldUnlocked_" + std::to_string(world), true); }
};

// The first call opens world 1, moves there, raises the new-world flag and advances the mission by
// one. The second starts from world 0 with world 1 already open, and then neither the world nor
// the flag changes.
TEST_F(Worlds, UnlockNextWorldMovesOnOnceAndReportsTheMission) {
  const int mission = Quillmoor::QuillmoorController::CurrentMissionID();
  engine::Debug::Capture log;

  gm().UnlockNextWorld();

  EXPECT_EQ(gm().CurrentWorld(), 1);
  EXPECT_TRUE(gm().IsWorldUnlocked(1));
  EXPECT_TRUE(gm().NewWorldUnlocked());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "World 1 is now set as the current world."));
  EXPECT_EQ(Quillmoor::QuillmoorController::CurrentMissionID(), mission + 1);

  // Cleared so that the last check can tell whether the second call raised the flag again.
  gm().ClearNewWorldUnlocked();
  gm().SetWorld(0);  // back in a world whose successor is already open
  gm().UnlockNextWorld();
  EXPECT_EQ(gm().CurrentWorld(), 0);
  EXPECT_FALSE(gm().NewWorldUnlocked());
}

TEST_F(Worlds, UnlockNextWorldInTheLastWorldChangesNothing) {
  const int last = gm().TotalWorlds() - 1;
  gm().UnlockWorld(last);
  gm().SetWorld(last);
  gm().UnlockNextWorld();
  EXPECT_EQ(gm().CurrentWorld(), last);
  EXPECT_FALSE(gm().NewWorldUnlocked());
  EXPECT_FALSE(gm().IsWorldUnlocked(last + 1));
}

TEST_F(Worlds, UnlockingWorldZeroReportsNoMission) {
  const int mission = Quillmoor::QuillmoorController::CurrentMissionID();
  gm().UnlockWorld(0);
  EXPECT_EQ(Quillmoor::QuillmoorController::CurrentMissionID(), mission);
  EXPECT_TRUE(StoredSettingsForms::GetBool("WorldUnlocked_0"));
}

// Any open world with a higher number makes the answer false, even across a gap: in world 1 with
// world 3 open and world 2 locked, world 1 is not the last.
TEST_F(Worlds, CurrentWorldIsLastUnlockedWhenNoLaterWorldIsOpen) {
  struct Case {
    int world;
    std::vector<int> unlocked;
    bool expected;
  };
  const std::vector<Case> cases = {
      {2, {1, 2}, true},   // world 3 locked
      {1, {1, 3}, false},  // world 3 open, world 2 locked
      {0, {}, true},
      {0, {2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "world " << c.world);
    // Settings outlive a loop round, so flags from the previous case are removed first. World 0 is
    // left alone because no case depends on its flag.
    for (int w = 1; w < gm().TotalWorlds(); ++w) engine::StoredSettings::instance().DeleteKey("WorldUnlocked_" + std::to_string(w));
    for (int w : c.unlocked) Unlock(w);
    gm().SetWorld(c.world);
    EXPECT_EQ(gm().IsCurrentWorldLastUnlocked(), c.expected);
  }
}

TEST_F(Worlds, BossNameAndUnitNameFollowTheWorld) {
  const engine::JsonNode enemies = DataFile("enemiesData");
  gm().SetWorld(0);
  EXPECT_EQ(gm().WorldUnitName(), "tutorial");
  EXPECT_TRUE(gm().IsInTutorial());
  EXPECT_EQ(gm().CurrentWorldBossName(), enemies["boss_tutorial_0_melee"]["Name"].AsString());
  gm().SetWorld(3);
  EXPECT_EQ(gm().WorldUnitName(), "world");
  EXPECT_EQ(gm().CurrentWorldBossName(), enemies["boss_world_3_melee"]["Name"].AsString());
  // SetWorld also writes the choice to the settings; the default of -1 would show up here if the
  // key were absent.
  EXPECT_EQ(engine::StoredSettings::instance().GetInt("CurrentWorld", -1), 3);
}

// Either condition is enough: world 2 at difficulty 1 passes, and so does world 1 at difficulty 2,
// while world 1 at difficulty 1 does not.
TEST_F(Worlds, AutoSummonNeedsAWorldAboveOneOrAHigherDifficulty) {
  struct Case {
    int world, difficulty;
    bool expected;
  };
  for (const Case& c : std::vector<Case>{{0, 1, false}, {1, 1, false}, {2, 1, true}, {1, 2, true}, {0, 3, true}}) {
    gm().SetWorld(c.world);
    gm().SetCurrentDifficultyLevel(c.difficulty);
    EXPECT_EQ(gm().CanAutoSummonWarrior(), c.expected) << c.world << "/" << c.difficulty;
  }
}

TEST_F(Worlds, BattleCountersAreKeptPerWorld) {
  GameManagerController::IncrementWorldBattleCounter(2);
  GameManagerController::IncrementWorldBattleCounter(2);
  GameManagerController::IncrementWorldBattleCounter(1);
  EXPECT_EQ(GameManagerController::GetWorldBattleCounter(2), 2);
  EXPECT_EQ(engine::StoredSettings::instance().GetInt("World_2_BattleCounter"), 2);
  gm().SetWorld(1);
  EXPECT_EQ(GameManagerController::CurrentWorldBattleCounter(), 1);
  gm().SetWorld(3);
  // World 3 has had no battle counted, so a counter without increments reads as 0.
  EXPECT_EQ(GameManagerController::CurrentWorldBattleCounter(), 0);
}

TEST_F(Worlds, BattleTimerRunsOnlyDuringABattleAndAutoHireAsksEveryAffordableFrame) {
  int asks = 0;
  const auto token = gm().OnCanAutoHireWarrior.Subscribe([&] { ++asks; });
  Frames(10);
  EXPECT_EQ(gm().battleTimer(), 0.0f);
  EXPECT_EQ(asks, 0);

  gm().hasBattleStarted = true;
  // Food equal to the cost already counts as affordable; one unit less, further down, does not.
  gm().SetCurrentFood(gm().hireWarriorCost());
  Frames(30);
  // 30 frames of 1/60 s make 0.5 s, with one request per frame.
  EXPECT_NEAR(gm().battleTimer(), 0.5f, 1e-3);
  EXPECT_EQ(asks, 30);

  gm().isHireNewWarriorAvailable = false;  // a summon is under way
  Frames(5);
  gm().isHireNewWarriorAvailable = true;
  gm().SetCurrentFood(gm().hireWarriorCost() - 1);
  Frames(5);
  EXPECT_EQ(asks, 30);
  // The timer depends on the battle alone, so it gained all 10 frames in which no request was
  // made.
  EXPECT_NEAR(gm().battleTimer(), 0.5f + 10 * kFrame, 1e-3);

  // The subscriber refers to the local asks, so it must be removed before this function returns.
  gm().OnCanAutoHireWarrior.Unsubscribe(token);
  gm().hasBattleStarted = false;
}

}  // namespace
