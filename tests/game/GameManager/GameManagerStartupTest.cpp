/*
 * Drives the real game scene through launch, restart and reset, and checks what each leaves in
 * memory, in the stored settings and on the tutorial layer. The store outlives a scene, so tests
 * plant entries or earn progress, launch again and compare what the new manager loads with what
 * was stored. An unfinished tutorial makes a start-up wipe progress, which is why tests that need
 * their entries kept first mark the tutorial done or remove its steps. A second fixture redirects
 * the data folder to a temporary copy, so that damaged files can be tried without touching the
 * game's own.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/Scene/GameSceneFixture.h"
#include "Scripts/Notifications/LocalNotifications.h"
#include "Scripts/Notifications/NotificationsManager.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "Scripts/Utilities/StoredSettingsForms.h"
#include "engine/core/Debug.h"

namespace {

using GameManager::GameManagerController;
using GameManager::WarriorTier;
using Tutorial::TutorialController;
using Utilities::StoredSettingsForms;

// Raw access by key, for planting or checking entries without going through the manager's own
// methods.
engine::StoredSettings& Store() { return engine::StoredSettings::instance(); }

// Records each announcement of a finished start-up, so a test can tell one start-up from two, or
// from none.
class GameManagerStartup : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    // Subscribed before any test launches a scene, so the very first announcement is caught too.
    token_ = GameManagerController::OnInitialized.Subscribe([this](GameManagerController* gm) {
      initialized_.push_back(gm);
    });
  }
  void TearDown() override {
    // The event is static and its handler captures this fixture. Left subscribed, it would be
    // called on a destroyed object when a later test launches.
    GameManagerController::OnInitialized.Unsubscribe(token_);
    GameSceneFixture::TearDown();
  }

  // Progress of every kind, as a player has it after some play.
  void EarnProgress() {
    // Each value differs from what ExpectProgressWiped looks for (level 3 against 1, the rest
    // against zero), so a wipe that misses one of them shows up.
    gm().CollectCoins(500);
    gm().AddGems(7, false);
    gm().UpdateWarriorCards("warrior_4_common", 9);
    gm().UpdateWarriorLevel("warrior_1_common", 3);
    // A fatal assertion in a helper ends only the helper: the calling test goes on, already marked
    // as failed.
    ASSERT_TRUE(gm().AddChest().has_value());
    ASSERT_FALSE(gm().IsChestSlotFree(0));
  }
  // An untouched warrior has level 1, not 0, while its card count does go back to 0.
  void ExpectProgressWiped() {
    EXPECT_EQ(gm().CurrentCoins(), 0);
    EXPECT_EQ(gm().Gems(), 0);
    for (int slot = 0; slot < GameManagerController::CHESTS_COUNT; ++slot) EXPECT_TRUE(gm().IsChestSlotFree(slot));
    EXPECT_EQ(gm().GetWarriorCards("warrior_4_common"), 0);
    EXPECT_EQ(GameManagerController::GetWarriorLevel("warrior_1_common"), 1);
  }

  // A scene that gives the tutorial no step to play.
  void LaunchWithoutTutorialSteps() {
    // The steps are cleared after the scene is built, when the controller's instance exists, and
    // before the first frame, in which start-up could begin step 0.
    scene_ = std::make_unique<engine::Scene>();
    Scene::BuildGameScene(*scene_);
    TutorialController::instance->tutorialSteps.clear();
    Frames(3);
  }

  // Entries stay across relaunches until a test clears them, so the size counts the start-ups
  // since then.
  std::vector<GameManagerController*> initialized_;
  engine::Event<GameManagerController*>::Token token_ = 0;
};

TEST_F(GameManagerStartup, FirstStartCountsUnlocksWorldZeroStoresTheDeckAndStartsTheTutorial) {
  Launch();

  EXPECT_TRUE(gm().isDataLoaded);
  EXPECT_FALSE(gm().hasBattleStarted);
  ASSERT_EQ(initialized_.size(), 1u);
  EXPECT_EQ(initialized_[0], &gm());

  EXPECT_EQ(gm().StartsCount(), 1);
  EXPECT_TRUE(gm().IsFirstStart());
  EXPECT_TRUE(StoredSettingsForms::GetBool("WorldUnlocked_0"));
  EXPECT_TRUE(StoredSettingsForms::GetBool("PlayerDeckLoaded"));
  // Each tier has its own entry, such as PlayerDeck_Common. Store and memory must both hold the
  // starting ids in the same order.
  for (const auto& [tier, ids] : gm().startingDeck()) {
    EXPECT_EQ(StoredSettingsForms::GetStringArray("PlayerDeck_" + GameManager::ToString(tier)), ids);
    EXPECT_EQ(gm().PlayerDeck.at(tier), ids);
  }

  // Step 0 ran at once: it pressed the battle button and is done.
  EXPECT_EQ(TutorialController::TutorialStepReached(), 1);
  EXPECT_TRUE(gm().isStartingBattle());
  EXPECT_FALSE(TutorialController::IsTutorialDone());
  EXPECT_TRUE(Named("TutorialLayer")->activeSelf());

  // The numbers copied from the general data.
  const engine::JsonNode general = DataFile("generalData");
  // Expected values are read from the data file itself, so rebalancing the game does not break
  // this test.
  EXPECT_EQ(gm().CurrentFood(), general["Gameplay"]["StartFood"].AsInt());
  EXPECT_EQ(gm().hireWarriorCost(), general["Gameplay"]["HireWarriorFoodCost"].AsInt());
  EXPECT_EQ(gm().TotalWorlds(), general["Worlds"].AsInt());
}

TEST_F(GameManagerStartup, ConstructorTablesAreFixed) {
  // Built outside any scene and never started, so only construction can have filled these tables.
  // The limits 3 + 3 + 2 equal the sizes of the three starting lists, which makes the starting
  // deck a full one.
  GameManagerController fresh;
  EXPECT_EQ(fresh.PlayerDeckCardLimits,
            (std::map<WarriorTier, int>{{WarriorTier::Common, 3}, {WarriorTier::Rare, 3}, {WarriorTier::Epic, 2}}));
  const auto& deck = fresh.startingDeck();
  EXPECT_EQ(deck.at(WarriorTier::Common),
            (std::vector<std::string>{"warrior_1_common", "warrior_2_common", "warrior_3_common"}));
  EXPECT_EQ(deck.at(WarriorTier::Rare), (std::vector<std::string>{"warrior_1_rare", "warrior_2_rare", "warrior_3_rare"}));
  EXPECT_EQ(deck.at(WarriorTier::Epic), (std::vector<std::string>{"warrior_1_epic", "warrior_2_epic"}));
}

TEST_F(GameManagerStartup, ReopeningDuringTheTutorialWipesProgressAndBeginsAtStepZero) {
  Launch();
  EarnProgress();
  gm().SetCurrentDifficultyLevel(2);
  // Stored directly so that the next start-up has a 2 to load. The test later expects that 2 to
  // outlast the wipe in memory.
  Store().SetInt("CurrentDifficultyLevel", 2);
  TutorialController::SetTutorialStepReached(5);  // the app closed during step 5
  ASSERT_TRUE(TutorialController::IsTutorialActive());

  Relaunch();

  ASSERT_TRUE(gm().isDataLoaded);
  ExpectProgressWiped();
  // Step 0 again, which starts the tutorial battle at once.
  EXPECT_EQ(TutorialController::TutorialStepReached(), 1);
  EXPECT_TRUE(gm().isStartingBattle());
  EXPECT_FALSE(TutorialController::IsTutorialDone());
  // The first launch had set this flag. The wipe removed it and this start-up did not write it
  // again, although the deck in memory is full.
  EXPECT_FALSE(StoredSettingsForms::GetBool("PlayerDeckLoaded"));
  // Memory keeps what this start-up loaded before the wipe.
  EXPECT_EQ(gm().CurrentDifficultyLevel(), 2);
  EXPECT_TRUE(gm().IsDeckFull());
  // One announcement per launch: the wipe inside the second start-up does not add a third.
  EXPECT_EQ(initialized_.size(), 2u);
}

// A scene without tutorial steps has nothing a new player could finish: the
// start-up switches the tutorial off, so no blocker swallows the Battle tap,
// and a restart keeps what was won (an unfinished tutorial would wipe it).
TEST_F(GameManagerStartup, WithoutTutorialStepsTheTutorialIsOffAndRestartsKeepProgress) {
  LaunchWithoutTutorialSteps();
  ASSERT_FALSE(TutorialController::HasSteps());
  // Reads -1 as long as no step has been stored, so step 0 was never begun.
  EXPECT_EQ(TutorialController::TutorialStepReached(), -1);
  EXPECT_FALSE(Named("TutorialLayer")->activeInHierarchy());
  EXPECT_FALSE(Named("TutorialBlockTouch")->activeInHierarchy());

  EarnProgress();
  // A save from a build that did start step 0 is kept as well.
  TutorialController::SetTutorialStepReached(0);
  // Restarted by hand because the steps must be cleared again between building the scene and its
  // first frame.
  scene_.reset();
  engine::Time::Reset();
  LaunchWithoutTutorialSteps();

  EXPECT_EQ(gm().StartsCount(), 2);
  EXPECT_EQ(gm().CurrentCoins(), 500);
  EXPECT_EQ(gm().Gems(), 7);
  EXPECT_FALSE(gm().IsChestSlotFree(0));
  // Still the planted 0: a wipe would have given -1, and running step 0 would have given 1.
  EXPECT_EQ(TutorialController::TutorialStepReached(), 0);
  EXPECT_FALSE(Named("TutorialBlockTouch")->activeInHierarchy());
}

TEST_F(GameManagerStartup, FinishedTutorialSwitchesTheTutorialLayerOffAndKeepsProgress) {
  Launch();
  EarnProgress();
  TutorialController::SetDone();
  TutorialController::SetTutorialStepReached(11);

  Relaunch();

  EXPECT_FALSE(Named("TutorialLayer")->activeSelf());
  // An unchanged 11 shows that the start-up neither wiped the progress nor played a step.
  EXPECT_EQ(TutorialController::TutorialStepReached(), 11);
  EXPECT_EQ(gm().CurrentCoins(), 500);
  EXPECT_EQ(gm().Gems(), 7);
  EXPECT_EQ(gm().StartsCount(), 2);
  EXPECT_FALSE(gm().IsChestSlotFree(0));
}

TEST_F(GameManagerStartup, ResetGameEmptiesTheStoreButKeepsDifficultyAndDeckInMemory) {
  Launch();
  EarnProgress();
  // Only a running chest is given a notification, so the timer has to start before the refresh.
  // Otherwise there would be nothing for the reset to cancel.
  gm().StartChestTimer(0);
  gm().RefreshChestsNotifications();
  // The list of scheduled notifications is read through the local implementation, hence the cast
  // and the null check.
  auto* local = dynamic_cast<Notifications::LocalNotifications*>(Notifications::NotificationsManager::notifications());
  ASSERT_NE(local, nullptr);
  ASSERT_EQ(local->scheduled().size(), 1u);
  gm().SetCurrentDifficultyLevel(3);
  Store().SetInt("BattleCount", 4);
  // Capturing starts after the preparation, so the lines found below were written by the reset.
  engine::Debug::Capture log;

  gm().ResetGame();

  ExpectProgressWiped();
  EXPECT_EQ(gm().CurrentDifficultyLevel(), 3);
  EXPECT_TRUE(gm().IsDeckFull());
  // HasKey tells a removed entry from one that was merely set back to zero, which reading the
  // value would not.
  for (const char* key : {"StartsCount", "BattleCount", "TotalBattleTime", "Gems_lowBits", "CurrentCoins_lowBits",
                          "WorldUnlocked_0", "PlayerDeckLoaded", "PlayerDeck_Common", "RunningChestSlot",
                          "ChestTaken_0", "warrior_1_common_Cards", "warrior_1_common_Level", "TutorialStepReached"}) {
    EXPECT_FALSE(Store().HasKey(key)) << key;
  }
  // The warriors were reset one by one (in file order) before the store was wiped,
  // and the chests were cleared before the notifications were refreshed.
  EXPECT_TRUE(log.Contains("warrior_1_common cards: 0"));
  EXPECT_TRUE(local->scheduled().empty());
}

// Unlike ResetGame alone, the button also runs the start-up again: the planted count of 6 is wiped
// and then counted up to 1, and difficulty returns to 1 in memory as well.
TEST_F(GameManagerStartup, ResetButtonStartsAgainAsAFirstStart) {
  Launch();
  EarnProgress();
  TutorialController::SetTutorialStepReached(3);
  gm().SetCurrentDifficultyLevel(3);
  gm().SetTowerLevel(4);
  Store().SetInt("StartsCount", 6);
  // Drops the announcement of the launch above, so exactly one is expected from the restart.
  initialized_.clear();

  gm().ResetGameClicked();
  Frames(2);

  EXPECT_EQ(initialized_.size(), 1u);
  ExpectProgressWiped();
  EXPECT_EQ(gm().StartsCount(), 1);
  EXPECT_EQ(gm().CurrentDifficultyLevel(), 1);
  EXPECT_EQ(gm().TowerLevel(), 1);
  // The fallback of 0 differs from the expected 1, so a missing entry fails here: the restart must
  // have written the level.
  EXPECT_EQ(Store().GetInt("CurrentDifficultyLevel", 0), 1);
  EXPECT_EQ(Store().GetInt("TowerLevel", 0), 1);
  // The coins are zero by now, so only the presence of the entry shows that it was stored again.
  EXPECT_TRUE(StoredSettingsForms::HasLong("CurrentCoins"));
  EXPECT_TRUE(StoredSettingsForms::GetBool("WorldUnlocked_0"));
  EXPECT_TRUE(StoredSettingsForms::GetBool("PlayerDeckLoaded"));
  // The wipe took the tutorial's progress too, so it begins again without a second reset.
  EXPECT_FALSE(TutorialController::IsTutorialDone());
  EXPECT_EQ(TutorialController::TutorialStepReached(), 1);
}

TEST_F(GameManagerStartup, RunningChestGetsTheOnlyNotification) {
  Launch();
  ASSERT_TRUE(gm().AddChest().has_value());  // slot 0 stays idle
  Frames(6 * 60);                            // past the guard between two battle chests
  ASSERT_TRUE(gm().AddChest().has_value());
  // Slot 0 is already taken, so the second chest went into slot 1.
  gm().StartChestTimer(1);

  gm().RefreshChestsNotifications();

  auto* local = dynamic_cast<Notifications::LocalNotifications*>(Notifications::NotificationsManager::notifications());
  ASSERT_NE(local, nullptr);
  // Two slots are taken but one notification is scheduled, so the idle chest gets none.
  ASSERT_EQ(local->scheduled().size(), 1u);
  // The test does not fix the chest's type, so the expected texts are looked up from the slot.
  const engine::JsonNode chest = gm().ChestData(gm().GetChestTypeFromSlot(1));
  EXPECT_EQ(local->scheduled()[0].title, chest["NotificationTitle"].AsString());
  EXPECT_EQ(local->scheduled()[0].body, chest["NotificationBody"].AsString());
  EXPECT_EQ(local->scheduled()[0].fireUnixTime, StoredSettingsForms::GetLong("ChestOpenTime_1"));
}

// A modded copy of the data in a temporary folder, one file spoilt.
class BrokenData : public GameManagerStartup {
 protected:
  void SetUp() override {
    // Must come first: the copies below are read through Resources before SetDataDir points it at
    // the new folder.
    GameManagerStartup::SetUp();
    dir_ = std::filesystem::temp_directory_path() /
           ("mergekeep-broken-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
            "-" + std::to_string(::getpid()));  // test runs of other checkouts share the temporary folder
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    for (const char* name : {"generalData", "enemySpawnData", "enemiesData", "warriorsData", "ChestsData"}) {
      std::ofstream(dir_ / (std::string(name) + ".json")) << *engine::Resources::LoadText(std::string("JSON/") + name);
    }
    engine::Resources::SetDataDir(dir_);
  }
  void TearDown() override {
    GameManagerStartup::TearDown();
    std::filesystem::remove_all(dir_);
  }
  void Overwrite(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / (name + ".json"), std::ios::trunc) << text;
  }
  std::filesystem::path dir_;
};

TEST_F(BrokenData, StartUpStopsAndNamesTheFile) {
  struct Case {
    const char* file;
    // Gets the parsed original and returns the full text to write in its place.
    std::function<std::string(const engine::JsonNode&)> spoil;
    const char* mentions;  // besides the file
  };
  // Two kinds of damage: text that is cut off and cannot be parsed, and valid JSON that lacks one
  // required key.
  const std::vector<Case> cases = {
      {"warriorsData", [](const engine::JsonNode&) { return std::string("{ \"warrior_1_common\": { "); }, ""},
      {"generalData",
       [](const engine::JsonNode& general) {
         // Works on a copy, because the original is needed to restore the file at the end of the
         // case.
         nlohmann::ordered_json copy = *general.raw();
         copy["Gameplay"].erase("StartFood");
         return copy.dump();
       },
       "StartFood"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Clears what the previous case left, so the -1 and the unset deck flag checked below speak
    // for this start-up alone.
    Store().DeleteAll();
    initialized_.clear();
    const engine::JsonNode original = DataFile(c.file);
    Overwrite(c.file, c.spoil(original));
    engine::Debug::Capture log;

    Relaunch();

    EXPECT_FALSE(gm().isDataLoaded);
    EXPECT_TRUE(initialized_.empty());
    EXPECT_NE(gm().dataError().find(std::string("JSON/") + c.file), std::string::npos) << gm().dataError();
    EXPECT_NE(gm().dataError().find(c.mentions), std::string::npos) << gm().dataError();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, gm().dataError()));
    // Nothing after the loading step ran.
    EXPECT_EQ(TutorialController::TutorialStepReached(), -1);
    EXPECT_FALSE(StoredSettingsForms::GetBool("PlayerDeckLoaded"));

    // Puts the file back, so the next case again has a single spoilt file.
    Overwrite(c.file, original.raw()->dump());
  }
}

TEST_F(GameManagerStartup, ApplicationPausePausesOnlyARunningBattleAfterTheTutorial) {
  Launch();
  struct Case {
    bool tutorialDone;
    bool battle;
    bool paused;
  };
  // A pause needs both conditions: a battle during the tutorial stays unpaused, and so does a
  // finished tutorial without a battle.
  const std::vector<Case> cases = {{false, true, false}, {true, false, false}, {true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tutorial done " << c.tutorialDone << ", battle " << c.battle);
    TutorialController::SetIsTutorialDone(c.tutorialDone);
    gm().hasBattleStarted = c.battle;
    // Cleared for every case, since returning to the application leaves the flag as it was.
    gm().isGamePaused = false;
    scene().BroadcastApplicationPause(true);
    EXPECT_EQ(gm().isGamePaused, c.paused);
    scene().BroadcastApplicationPause(false);  // coming back changes nothing by itself
    EXPECT_EQ(gm().isGamePaused, c.paused);
  }
  gm().hasBattleStarted = false;
}

}  // namespace

namespace {

// An edited save or modded data with fewer worlds: the stored world and
// difficulty are read within what the data covers, each with one warning that
// names the entry, and the stored entries themselves stay as they were.
TEST_F(GameManagerStartup, StoredWorldAndLevelsOutsideTheDataAreClampedWithOneWarning) {
  struct Case {
    int world, difficulty, tower;
    int expectedWorld, expectedDifficulty, expectedTower;
  };
  // The accepted ranges are 0 to 3 for the world, 1 to 3 for difficulty and 1 to 1000 for the
  // tower. World 7 therefore reads as 3 and difficulty 0 as 1, while a tower level of 5 passes
  // unchanged.
  const Case cases[] = {
      {7, 99, 3, 3, 3, 3},
      {-1, 0, 0, 0, 1, 1},
      {INT32_MIN, INT32_MIN, INT32_MIN, 0, 1, 1},
      {INT32_MAX, INT32_MAX, INT32_MAX, 3, 3, 1000},
      {2, 2, 5, 2, 2, 5},  // in range: untouched, no warning
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world);
    // The old scene goes before its store is emptied, so the entries planted below meet only the
    // new manager.
    scene_.reset();
    Store().DeleteAll();
    // Has to follow DeleteAll, which would erase it. With the tutorial unfinished, the start-up
    // would wipe the planted entries.
    TutorialController::SetDone();
    Store().SetInt("CurrentWorld", c.world);
    Store().SetInt("CurrentDifficultyLevel", c.difficulty);
    Store().SetInt("TowerLevel", c.tower);
    // Opened before the launch, because the clamping may already warn while the entries are
    // loaded.
    engine::Debug::Capture log;
    Launch();
    ASSERT_TRUE(gm().isDataLoaded) << gm().dataError();
    // Read repeatedly to show that later reads do not add further warnings.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(gm().CurrentWorld(), c.expectedWorld);
    EXPECT_EQ(gm().CurrentDifficultyLevel(), c.expectedDifficulty);
    EXPECT_EQ(gm().TowerLevel(), c.expectedTower);
    // The name is looked up by world, so an unclamped index such as 7 or -1 would reach outside
    // the data.
    EXPECT_NO_THROW(gm().CurrentWorldBossName());
    EXPECT_EQ(Store().GetInt("CurrentWorld"), c.world);
    const bool outside = c.world != c.expectedWorld;
    int warnings = 0;
    for (const auto& line : log.lines()) {
      // rfind with position 0 is a prefix test. Warnings about difficulty or tower begin
      // differently and are not counted.
      if (line.level == engine::LogLevel::Warning && line.text.rfind("The stored entry \"CurrentWorld\"", 0) == 0) {
        ++warnings;
      }
    }
    EXPECT_EQ(warnings, outside ? 1 : 0);
  }
}

}  // namespace
