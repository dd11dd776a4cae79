#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "GameSceneFixture.h"
#include "Scene/StoreNoticeView.h"
#include "engine/platform/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

namespace fs = std::filesystem;

// The game on a store of its own in a fresh folder.
class StoreNoticeViewTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    folder_ = fs::temp_directory_path() / ("mergekeep-notice-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
  }
  void TearDown() override {
    GameSceneFixture::TearDown();
    store_.Close();
    engine::StoredSettings::SetInstance(nullptr);
    fs::remove_all(folder_);
  }
  void UseStore() {
    store_.Open(folder_);
    engine::StoredSettings::SetInstance(&store_);
  }
  bool PanelShown() { return Named("StoreNoticePanel")->activeInHierarchy(); }
  std::string PanelText() { return Named("StoreNoticeText")->GetComponent<engine::Text>()->text(); }

  fs::path folder_;
  engine::StoredSettings store_;
};

TEST_F(StoreNoticeViewTest, AStoreThatCannotBeWrittenIsToldOnTheScreenUntilOk) {
  {
    engine::StoredSettings first;
    ASSERT_TRUE(first.Open(folder_));
  }
  fs::create_directories(folder_ / "prefs.sqlite3-wal");
  UseStore();
  Launch();
  ASSERT_TRUE(PanelShown());
  EXPECT_EQ(PanelText(), "Your progress can't be saved: " + (folder_ / "prefs.sqlite3-wal").string() +
                             " is in the way (it is not a file). Fix it and restart.");
  ASSERT_TRUE(Named("StoreNoticeOkButton")->GetComponent<engine::Button>()->Click());
  Frames(1);
  EXPECT_FALSE(PanelShown());
}

// A lock another program takes in the middle of a session shows while it
// holds the game's writes back, and the notice goes when they are written.
TEST_F(StoreNoticeViewTest, ALockTakenDuringTheSessionShowsWhileItHoldsWritesBack) {
  UseStore();
  Launch();
  EXPECT_FALSE(PanelShown());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((folder_ / "prefs.sqlite3").c_str(), &other), SQLITE_OK);
  // The other program waits its turn: the game may be writing its last frame's commit.
  sqlite3_busy_timeout(other, 2000);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  gm().SetGems(40);
  // A moment's lock is not worth a word; half a second of held-back writes is.
  for (int i = 0; i < 30; ++i) {
    store_.Pump();  // what the runner does after each frame
    Frames(1);
  }
  EXPECT_TRUE(PanelShown());
  EXPECT_NE(PanelText().find("is locked by another program"), std::string::npos) << PanelText();

  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  for (int i = 0; i < 3; ++i) {
    store_.Pump();  // what the runner does after each frame
    Frames(1);
  }
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(store_.pendingWrites(), 0u);
}

}  // namespace
