#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "StoredSettingsFixture.h"
#include "engine/core/ActionScope.h"
#include "engine/platform/StoredSettings.h"

using namespace storetest;

namespace {

// The store as the game's actions see it: the instance, with its file open.
class ActionStore {
 public:
  explicit ActionStore(const fs::path& folder) {
    EXPECT_TRUE(store.Open(folder));
    StoredSettings::SetInstance(&store);
  }
  ~ActionStore() { StoredSettings::SetInstance(nullptr); }
  StoredSettings store;
};

}  // namespace

// Each action's writes are committed by the writer thread, not by the thread
// that closed the action; one action at most is under way at a time, and the
// commits land in the order of the actions.
TEST_F(StoredSettingsTest, ActionsAreCommittedInTheirOrderOffTheGameThread) {
  ActionStore s(folder);
  for (int i = 1; i <= 40; ++i) {
    {
      engine::ActionScope action;
      s.store.SetInt("Gems_lowBits", i);
      s.store.SetInt("Gems_highBits", i);
    }
    EXPECT_LE(s.store.pendingWrites(), 2u) << "after action " << i;
  }
  s.store.WaitForFlush();
  EXPECT_EQ(s.store.pendingWrites(), 0u);
  EXPECT_EQ(QueryText(file(), "SELECT group_concat(value, ',') FROM (SELECT value FROM entries ORDER BY name)"),
            "40,40");
  EXPECT_NE(s.store.lastCommitThread(), std::this_thread::get_id());
  EXPECT_NE(s.store.lastCommitThread(), std::thread::id());
}

// Quitting waits for the commit under way: what the last action wrote is in
// the file the next start reads.
TEST_F(StoredSettingsTest, CloseWaitsForTheActionBeingWritten) {
  {
    ActionStore s(folder);
    {
      engine::ActionScope action;
      s.store.SetString("PlayerDeck_Common", "AxAQEA==|abc");
      s.store.SetInt("CurrentCoins_lowBits", 1200);
    }
    s.store.Close();
  }
  StoredSettings again;
  ASSERT_TRUE(again.Open(folder));
  EXPECT_EQ(again.GetString("PlayerDeck_Common"), "AxAQEA==|abc");
  EXPECT_EQ(again.GetInt("CurrentCoins_lowBits"), 1200);
}

// Another program's lock while an action's commit is being written: the
// writes come back to the store, later actions' writes queue behind them,
// and all of them reach the file in order once the lock goes.
TEST_F(StoredSettingsTest, AnActionCommitHeldBackByALockIsWrittenOnceItGoes) {
  ActionStore s(folder);
  {
    engine::ActionScope first;
    s.store.SetInt("Gems_lowBits", 1);
  }
  s.store.WaitForFlush();
  {
    ForeignWriter writer(file());
    {
      engine::ActionScope held;
      s.store.SetInt("Gems_lowBits", 2);
      s.store.SetInt("Gems_highBits", 0);
    }
    s.store.WaitForFlush();
    EXPECT_EQ(s.store.pendingWrites(), 2u);
    {
      engine::ActionScope later;
      s.store.SetInt("Gems_lowBits", 3);
    }
    s.store.Pump();
    EXPECT_EQ(s.store.pendingWrites(), 3u);
    EXPECT_TRUE(s.store.problem().empty()) << s.store.problem();
    EXPECT_EQ(QueryText(file(), "SELECT value FROM entries WHERE name = 'Gems_lowBits'"), "1");
  }
  s.store.Pump();
  EXPECT_EQ(s.store.pendingWrites(), 0u);
  EXPECT_EQ(QueryText(file(), "SELECT group_concat(name || '=' || value, ',') FROM "
                              "(SELECT name, value FROM entries ORDER BY name)"),
            "Gems_highBits=0,Gems_lowBits=3");
  // And the next action goes to the writer again.
  {
    engine::ActionScope after;
    s.store.SetInt("Gems_lowBits", 4);
  }
  s.store.WaitForFlush();
  EXPECT_EQ(QueryText(file(), "SELECT value FROM entries WHERE name = 'Gems_lowBits'"), "4");
}
