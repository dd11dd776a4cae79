#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/Scene/GameSceneFixture.h"
#include "Scene/BattleStateDump.h"
#include "Scene/GameStateDump.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "app/StateDump.h"

namespace {

namespace fs = std::filesystem;

// The game on a store file, watched through a second connection to it: that
// connection's data version moves with every write the game commits, a
// write of an unchanged value included.
class StateDumpReadsOnly : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    // Test runs of other checkouts share the temporary folder.
    dir_ = fs::path(::testing::TempDir()) /
           ("mergekeep_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ASSERT_TRUE(store_.Open(dir_));
    engine::StoredSettings::SetInstance(&store_);
    ASSERT_EQ(sqlite3_open((dir_ / "prefs.sqlite3").c_str(), &watcher_), SQLITE_OK);
  }
  void TearDown() override {
    app::StateDump::Clear();
    GameSceneFixture::TearDown();
    engine::StoredSettings::SetInstance(nullptr);
    store_.Close();
    sqlite3_close(watcher_);
    fs::remove_all(dir_);
  }

  std::int64_t DataVersion() {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(watcher_, "PRAGMA data_version", -1, &st, nullptr);
    std::int64_t v = -1;
    if (sqlite3_step(st) == SQLITE_ROW) v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
  }
  std::string Rows() {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(watcher_, "SELECT name, type, quote(value) FROM entries ORDER BY name", -1, &st, nullptr);
    std::string rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int c = 0; c < 3; ++c) rows += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c))) + " ";
      rows += "\n";
    }
    sqlite3_finalize(st);
    return rows;
  }

  fs::path dir_;
  engine::StoredSettings store_;
  sqlite3* watcher_ = nullptr;
};

TEST_F(StateDumpReadsOnly, TheStateOfAMenuAndABattleLeavesTheStoreAsItWas) {
  Tutorial::TutorialController::SetIsTutorialDone(true);
  Launch();
  // What a status read would store: a warrior with cards but no unlocked
  // flag yet, and a chest whose timer ran out with its running flag still on.
  store_.SetInt("warrior_4_common_Cards", 3);
  ASSERT_TRUE(gm().AddChest().has_value());
  gm().SetChestOpenTime(0, static_cast<std::int64_t>(kWallClock) - 10);
  store_.SetInt("ChestRunning_0", 1);
  ASSERT_FALSE(store_.HasKey("warrior_4_common_Unlocked"));

  app::StateDump::RegisterTopLevel("game", [] { return Scene::GameStateDump::Collect(); });
  app::StateDump::RegisterTopLevel("battleState", [] { return Scene::BattleStateDump::Collect(); });

  for (bool inBattle : {false, true}) {
    SCOPED_TRACE(inBattle ? "in a battle" : "in the menu");
    if (inBattle) {
      gm().StartBattleClicked();
      Frames(60);
      ASSERT_TRUE(gm().hasBattleStarted);
    }
    // The last frame's commit lands first (the store's writer thread makes it).
    store_.WaitForFlush();
    const std::string before = Rows();
    const std::int64_t version = DataVersion();
    const std::uint64_t requests = store_.changeRequests();
    const nlohmann::ordered_json state = app::StateDump::Collect();
    app::StateDump::Collect();
    EXPECT_EQ(DataVersion(), version) << "the state dump wrote to the store";
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(store_.changeRequests(), requests) << "the state dump asked the store for a write";
    // And it still tells what the game would answer.
    EXPECT_EQ(state["warriors"]["warrior_4_common"]["status"], "Available");
    EXPECT_EQ(state["chests"][0]["unlocked"], true);
    EXPECT_EQ(state["chests"][0]["running"], false);
  }
}

TEST_F(StateDumpReadsOnly, AReadyChestStopsItsTimerOnceNotAtEveryLook) {
  Launch();
  ASSERT_TRUE(gm().AddChest().has_value());
  gm().SetChestOpenTime(0, static_cast<std::int64_t>(kWallClock) - 10);
  store_.SetInt("ChestRunning_0", 1);

  const std::int64_t version = DataVersion();
  EXPECT_TRUE(gm().GetChestSlotStatus(0).isUnlocked);
  EXPECT_NE(DataVersion(), version);  // the flag went off
  EXPECT_EQ(store_.GetInt("ChestRunning_0", -1), 0);

  // Each write is its own transaction, even when it stores the same value again.
  const std::uint64_t requests = store_.changeRequests();
  for (int look = 0; look < 3; ++look) EXPECT_TRUE(gm().GetChestSlotStatus(0).isUnlocked);
  EXPECT_EQ(store_.changeRequests(), requests);
}

}  // namespace
