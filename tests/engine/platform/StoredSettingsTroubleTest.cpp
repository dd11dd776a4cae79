#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "StoredSettingsFixture.h"
#include "engine/core/ActionScope.h"
#include "engine/core/Debug.h"
#include "engine/platform/StoredSettings.h"

using namespace storetest;

namespace {

// A store with a few entries, closed cleanly (its log folded into the file).
void MakeStore(const fs::path& folder) {
  StoredSettings store;
  ASSERT_TRUE(store.Open(folder));
  store.SetInt("Gems_lowBits", 250);
  store.SetString("PlayerDeck_Common", "AxAQEA==|abc");
  store.Close();
}

}  // namespace

// Trouble that is not damage leaves the player's file exactly as it was, still
// shows what it holds, and says why this session cannot be saved.
TEST_F(StoredSettingsTest, AStoreThatIsNotDamagedIsNeverMovedAsideAndStillReads) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& folder)> breakIt;
    std::function<void(const fs::path& folder)> mendIt;
    const char* problem;
    bool asRootToo;
  };
  const Case cases[] = {
      {"a directory in the place of the log",
       [](const fs::path& f) { fs::create_directories(f / "prefs.sqlite3-wal"); },
       [](const fs::path& f) { fs::remove_all(f / "prefs.sqlite3-wal"); }, "prefs.sqlite3-wal is in the way", true},
      {"a read-only file", [](const fs::path& f) { ::chmod((f / "prefs.sqlite3").c_str(), 0444); },
       [](const fs::path& f) { ::chmod((f / "prefs.sqlite3").c_str(), 0644); }, "prefs.sqlite3 is read-only", false},
      {"a read-only save folder", [](const fs::path& f) { ::chmod(f.c_str(), 0555); },
       [](const fs::path& f) { ::chmod(f.c_str(), 0755); }, "is not writable", false},
  };
  // A file that cannot be read at all names that cause, not a read-only file.
  if (::geteuid() != 0) {
    fs::remove_all(folder);
    MakeStore(folder);
    ::chmod(file().c_str(), 0000);
    StoredSettings store;
    EXPECT_FALSE(store.Open(folder));
    EXPECT_NE(store.problem().find("prefs.sqlite3 cannot be read (Permission denied)"), std::string::npos)
        << store.problem();
    ::chmod(file().c_str(), 0644);
  }
  for (const Case& c : cases) {
    if (!c.asRootToo && ::geteuid() == 0) continue;  // root may write anything
    SCOPED_TRACE(c.what);
    fs::remove_all(folder);
    MakeStore(folder);
    const std::string before = ReadBytes(file());
    c.breakIt(folder);
    {
      Debug::Capture log;
      StoredSettings store;
      EXPECT_FALSE(store.Open(folder));
      EXPECT_NE(store.problem().find(c.problem), std::string::npos) << store.problem();
      EXPECT_TRUE(Logged(log, LogLevel::Error, "progress cannot be saved: " + store.problem()));
      EXPECT_EQ(store.ProblemNotice(), "Your progress can't be saved: " + store.problem() + ". Fix it and restart.");
      // Not a new player: the progress on disk is what the game shows.
      EXPECT_EQ(store.GetInt("Gems_lowBits"), 250);
      EXPECT_EQ(store.GetString("PlayerDeck_Common"), "AxAQEA==|abc");
      store.SetInt("Gems_lowBits", 1);  // kept in memory for the session
      EXPECT_EQ(store.GetInt("Gems_lowBits"), 1);
      store.Close();
    }
    c.mendIt(folder);
    EXPECT_EQ(ReadBytes(file()), before);
    for (const auto& e : fs::directory_iterator(folder)) {
      EXPECT_EQ(e.path().filename().string().find(".broken-"), std::string::npos) << e.path();
    }
    StoredSettings again;
    ASSERT_TRUE(again.Open(folder));
    EXPECT_EQ(again.GetInt("Gems_lowBits"), 250);
    EXPECT_TRUE(again.problem().empty());
  }
}

TEST_F(StoredSettingsTest, WritesUnderAForeignLockAreKeptAndWrittenWhenItGoes) {
  MakeStore(folder);
  StoredSettings store;
  ASSERT_TRUE(store.Open(folder));
  {
    ForeignWriter writer(file());
    Debug::Capture log;
    store.SetInt("Gems_lowBits", 260);
    store.SetInt("Gems_highBits", 0);
    EXPECT_EQ(store.GetInt("Gems_lowBits"), 260);
    EXPECT_EQ(store.pendingWrites(), 2u);
    // A lock held for a moment is nothing to tell the player about; one that
    // lasts half a second of frames is.
    for (int frame = 0; frame < 28; ++frame) store.Pump();
    EXPECT_TRUE(store.problem().empty()) << store.problem();
    store.Pump();
    EXPECT_NE(store.problem().find("is locked by another program"), std::string::npos);
    store.Pump();
    EXPECT_EQ(store.pendingWrites(), 2u);
    EXPECT_EQ(QueryText(file(), "SELECT value FROM entries WHERE name = 'Gems_lowBits'"), "250");
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const engine::LogLine& l) { return l.text.find("locked") != std::string::npos; }),
              1);
  }
  store.Pump();
  EXPECT_EQ(store.pendingWrites(), 0u);
  EXPECT_TRUE(store.problem().empty());
  EXPECT_EQ(QueryText(file(), "SELECT value FROM entries WHERE name = 'Gems_lowBits'"), "260");

  // Still held back at quit: the last attempt writes them once the lock is gone.
  auto writer = std::make_unique<ForeignWriter>(file());
  store.SetString("PlayerDeck_Rare", "Aw==|");
  EXPECT_EQ(store.pendingWrites(), 1u);
  writer->Release();
  store.Close();
  EXPECT_EQ(QueryText(file(), "SELECT value FROM entries WHERE name = 'PlayerDeck_Rare'"), "Aw==|");
}

// The game's own flush takes the file's lock now and then for a moment: a
// write it holds back for a frame reaches the file on the next one, and the
// player is told nothing, however often it happens.
TEST_F(StoredSettingsTest, AMomentaryLockNeverTellsThePlayer) {
  MakeStore(folder);
  StoredSettings store;
  ASSERT_TRUE(store.Open(folder));
  Debug::Capture log;
  for (int time = 0; time < 40; ++time) {
    {
      ForeignWriter writer(file());
      store.SetInt("Gems_lowBits", time);
      EXPECT_EQ(store.pendingWrites(), 1u);
    }
    store.Pump();
    EXPECT_EQ(store.pendingWrites(), 0u);
    EXPECT_TRUE(store.problem().empty()) << store.problem();
  }
  EXPECT_EQ(QueryText(file(), "SELECT value FROM entries WHERE name = 'Gems_lowBits'"), "39");
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const engine::LogLine& l) { return l.text.find("locked") != std::string::npos; }),
            0);
}

TEST_F(StoredSettingsTest, ABatchReachesTheFileInOneCommit) {
  StoredSettings store;
  ASSERT_TRUE(store.Open(folder));
  store.SetInt("ChestTaken_0", 0);
  {
    StoredSettings::Batch outer(store);
    store.SetInt("ChestTaken_0", 1);
    {
      StoredSettings::Batch inner(store);
      store.SetInt("ChestType_0", 2);
    }
    // The inner batch ended, the outer has not: nothing is in the file yet.
    EXPECT_EQ(QueryText(file(), "SELECT value FROM entries WHERE name = 'ChestTaken_0'"), "0");
    EXPECT_EQ(QueryText(file(), "SELECT count(*) FROM entries WHERE name = 'ChestType_0'"), "0");
    store.DeleteKey("ChestRunning_0");
    store.Save();  // held until the batch is written
  }
  EXPECT_EQ(QueryText(file(), "SELECT group_concat(name || '=' || value, ',') FROM "
                              "(SELECT name, value FROM entries ORDER BY name)"),
            "ChestTaken_0=1,ChestType_0=2");
}

TEST_F(StoredSettingsTest, TheReadableRowsOfADamagedStoreAreKept) {
  {
    StoredSettings store;
    ASSERT_TRUE(store.Open(folder));
    StoredSettings::Batch batch(store);
    for (int i = 0; i < 400; ++i) store.SetString("entry_" + std::to_string(i), std::string(100, 'a' + i % 26));
  }
  std::string bytes = ReadBytes(file());
  const std::size_t pages = bytes.size() / 4096;
  ASSERT_GT(pages, 10u);
  // One page in the middle of the file turned to noise.
  std::fill(bytes.begin() + 4096 * (pages / 2), bytes.begin() + 4096 * (pages / 2 + 1), '\xA5');
  WriteBytes(file(), bytes);

  Debug::Capture log;
  StoredSettings store;
  ASSERT_TRUE(store.Open(folder));
  const std::size_t kept = store.entries().size();
  EXPECT_GE(kept, 300u);
  for (const auto& [name, value] : store.entries()) {
    const int i = std::stoi(name.substr(6));
    EXPECT_EQ(std::get<std::string>(value), std::string(100, 'a' + i % 26)) << name;
  }
  EXPECT_TRUE(Logged(log, LogLevel::Error, "kept " + std::to_string(kept) + " readable entries"));
  EXPECT_NE(store.notice().find(std::to_string(kept) + " entries could be read and were kept"), std::string::npos);
  EXPECT_EQ(ReadBytes(folder / "prefs.sqlite3.broken-1700000000"), bytes);
  store.Close();
  // They are in the new file, not only in memory.
  StoredSettings reopened;
  ASSERT_TRUE(reopened.Open(folder));
  EXPECT_EQ(reopened.entries().size(), kept);
  EXPECT_TRUE(reopened.notice().empty());
}

// A store whose flushes run while the game is killed at random moments:
// every write the game saw committed is there at the next open.
TEST_F(StoredSettingsTest, AKillDuringAFlushLosesNoCommittedEntry) {
  for (int round = 0; round < 8; ++round) {
    fs::remove_all(folder);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipeEnds[0]);
      StoredSettings store;
      store.Open(folder);
      for (int i = 0;; ++i) {
        store.SetString("entry_" + std::to_string(i), std::string(300, 'a' + i % 26));
        store.Save();  // a flush begins on its thread while the next writes go on
        const int done = i;
        if (::write(pipeEnds[1], &done, sizeof done) != sizeof done) ::_exit(1);
      }
    }
    ::close(pipeEnds[1]);
    // Later rounds let more of the log pile up before the kill.
    const int killAt = 3 + round * 37;
    int committed = -1;
    for (int value = 0; committed < killAt && ::read(pipeEnds[0], &value, sizeof value) == sizeof value;) {
      committed = value;
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(pipeEnds[0]);
    ASSERT_GE(committed, killAt);

    StoredSettings store;
    ASSERT_TRUE(store.Open(folder));
    for (int i = 0; i <= committed; ++i) {
      ASSERT_EQ(store.GetString("entry_" + std::to_string(i)), std::string(300, 'a' + i % 26))
          << "round " << round << ", entry " << i << " of " << committed;
    }
    EXPECT_TRUE(store.notice().empty());
  }
}

// The game's own flush thread holds the file's lock for a moment now and then.
// A write that meets such a lock (here another connection's, let go after 2 ms)
// waits for it: it is not held back in memory for a later frame, where a kill
// before that frame would lose it and every write after it.
TEST_F(StoredSettingsTest, ALockHeldForAMomentDoesNotHoldWritesBack) {
  StoredSettings store;
  ASSERT_TRUE(store.Open(folder));
  store.SetInt("Gems_lowBits", 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread letGo([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  store.SetInt("Gems_lowBits", 2);
  letGo.join();
  sqlite3_close(other);
  EXPECT_EQ(store.pendingWrites(), 0u);
  EXPECT_EQ(QueryText(file(), "SELECT value FROM entries WHERE name = 'Gems_lowBits'"), "2");
  store.SetInt("Gems_highBits", 3);  // and the next write goes straight on
  EXPECT_EQ(QueryText(file(), "SELECT value FROM entries WHERE name = 'Gems_highBits'"), "3");
}

// A player's action is the outermost action scope (a frame, a tap between
// frames): all it writes lands in one commit, without the action asking for it.
TEST_F(StoredSettingsTest, AnActionReachesTheFileInOneCommit) {
  StoredSettings store;
  ASSERT_TRUE(store.Open(folder));
  StoredSettings::SetInstance(&store);
  store.SetInt("Gems_lowBits", 40);
  {
    engine::ActionScope action;
    store.SetInt("Gems_lowBits", 4);
    {
      engine::ActionScope nested;
      StoredSettings::Batch batch(store);
      store.SetInt("ChestOpenTime_1_lowBits", 1);
    }
    EXPECT_EQ(QueryText(file(), "SELECT group_concat(name || '=' || value, ',') FROM entries"), "Gems_lowBits=40");
    EXPECT_EQ(store.pendingWrites(), 2u);
  }
  // The action's commit is written by the store's writer thread.
  store.WaitForFlush();
  EXPECT_EQ(QueryText(file(), "SELECT group_concat(name || '=' || value, ',') FROM "
                              "(SELECT name, value FROM entries ORDER BY name)"),
            "ChestOpenTime_1_lowBits=1,Gems_lowBits=4");
  EXPECT_EQ(store.pendingWrites(), 0u);
  StoredSettings::SetInstance(nullptr);
}

// Seven letters of a key changed in the index page: the quick check passes
// such a file, yet it is damaged (writes that go through the index fail or
// duplicate rows). The open finds it and salvages it like any damaged store.
TEST_F(StoredSettingsTest, AStoreWithADamagedIndexIsSalvagedAndThenTakesWrites) {
  {
    StoredSettings store;
    ASSERT_TRUE(store.Open(folder));
    for (const char* name : {"CurrentCoins_lowBits", "Gems_lowBits", "Gems_highBits", "StartsCount", "World_0_BattleCounter"}) {
      store.SetInt(name, 7);
    }
  }
  std::string bytes = ReadBytes(file());
  ASSERT_GE(bytes.size(), 3u * 4096);
  const std::size_t at = bytes.find("Gems_lowBits", 2 * 4096);
  ASSERT_LT(at, 3u * 4096) << "the key index is not on page 3";
  for (std::size_t i = 0; i < 7; ++i) bytes[at + i] = static_cast<char>(bytes[at + i] ^ 0x20);
  WriteBytes(file(), bytes);
  ASSERT_EQ(QueryText(file(), "PRAGMA quick_check"), "ok");

  StoredSettings store;
  ASSERT_TRUE(store.Open(folder));
  EXPECT_NE(store.notice().find("Your saved progress was damaged: 5 entries could be read"), std::string::npos)
      << store.notice();
  EXPECT_EQ(ReadBytes(folder / "prefs.sqlite3.broken-1700000000"), bytes);
  EXPECT_EQ(store.GetInt("Gems_lowBits"), 7);
  store.SetInt("Gems_lowBits", 8);
  EXPECT_EQ(store.pendingWrites(), 0u);
  store.Close();
  StoredSettings reopened;
  ASSERT_TRUE(reopened.Open(folder));
  EXPECT_EQ(reopened.notice(), "");
  EXPECT_EQ(reopened.GetInt("Gems_lowBits"), 8);
  EXPECT_EQ(QueryText(file(), "PRAGMA integrity_check"), "ok");
}

// A store kept without a write-ahead log (a rollback journal), locked by
// another program when the game starts: its entries are read, the session's
// writes are held back, and they land once the lock goes, not only at the
// next start.
TEST_F(StoredSettingsTest, WritesHeldBackByALockAtTheStartLandWhenItGoes) {
  fs::create_directories(folder);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA journal_mode = DELETE; CREATE TABLE entries(name TEXT PRIMARY KEY, type TEXT NOT NULL "
                         "CHECK (type IN ('int','float','text')), value NOT NULL); "
                         "INSERT INTO entries VALUES('Gems_lowBits', 'int', 250);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  auto writer = std::make_unique<ForeignWriter>(file());

  Debug::Capture log;
  StoredSettings store;
  EXPECT_FALSE(store.Open(folder));
  EXPECT_TRUE(store.takesWrites());
  EXPECT_NE(store.problem().find("is locked by another program"), std::string::npos) << store.problem();
  EXPECT_EQ(store.GetInt("Gems_lowBits"), 250);
  store.SetInt("Gems_lowBits", 260);
  for (int frame = 0; frame < 120; ++frame) store.Pump();
  EXPECT_EQ(store.pendingWrites(), 1u);
  EXPECT_EQ(QueryText(file(), "SELECT value FROM entries WHERE name = 'Gems_lowBits'"), "250");

  writer->Release();
  for (int frame = 0; frame < 61 && store.pendingWrites() > 0; ++frame) store.Pump();
  EXPECT_EQ(store.pendingWrites(), 0u);
  EXPECT_TRUE(store.problem().empty()) << store.problem();
  EXPECT_TRUE(store.isOpen());
  EXPECT_EQ(QueryText(file(), "SELECT value FROM entries WHERE name = 'Gems_lowBits'"), "260");
  // From then on writes go out at once.
  store.SetInt("Gems_highBits", 0);
  EXPECT_EQ(store.pendingWrites(), 0u);
  EXPECT_TRUE(Logged(log, LogLevel::Info, "the held back changes reached"));
}

// Locked at the start and still locked at quit: the last attempt waits for
// the lock and writes what was held back.
TEST_F(StoredSettingsTest, WritesHeldBackByALockAtTheStartLandAtQuitOnceItGoes) {
  MakeStore(folder);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  auto writer = std::make_unique<ForeignWriter>(file());
  StoredSettings store;
  EXPECT_FALSE(store.Open(folder));
  store.SetInt("Gems_lowBits", 7);
  writer->Release();
  store.Close();
  EXPECT_EQ(QueryText(file(), "SELECT value FROM entries WHERE name = 'Gems_lowBits'"), "7");
}

// Another program writing to the store (with its log) as the game starts:
// the trial write at the open gives way, the store opens for writing, and the
// session's writes go out once the other program is done.
TEST_F(StoredSettingsTest, AStoreOpenedWhileAnotherProgramWritesOpensForWriting) {
  MakeStore(folder);
  auto writer = std::make_unique<ForeignWriter>(file());
  StoredSettings store;
  EXPECT_TRUE(store.Open(folder));
  EXPECT_EQ(store.notice(), "");
  EXPECT_EQ(store.GetInt("Gems_lowBits"), 250);
  store.SetInt("Gems_lowBits", 251);
  EXPECT_EQ(store.pendingWrites(), 1u);
  writer->Release();
  store.Pump();
  EXPECT_EQ(store.pendingWrites(), 0u);
  EXPECT_EQ(QueryText(file(), "SELECT value FROM entries WHERE name = 'Gems_lowBits'"), "251");
}

// Opens the store in folder: salvaged, its one entry kept, and taking writes.
void ExpectSalvagedAndWritable(const fs::path& folder) {
  StoredSettings store;
  ASSERT_TRUE(store.Open(folder)) << store.problem();
  EXPECT_NE(store.notice().find("1 entries could be read and were kept"), std::string::npos) << store.notice();
  EXPECT_TRUE(fs::exists(folder / "prefs.sqlite3.broken-1700000000"));
  EXPECT_EQ(store.GetInt("Gems_lowBits"), 250);
  store.SetString("PlayerDeck_Common", "Aw==|");
  EXPECT_EQ(store.pendingWrites(), 0u);
  store.Close();
  StoredSettings reopened;
  ASSERT_TRUE(reopened.Open(folder));
  EXPECT_EQ(reopened.notice(), "");
  EXPECT_EQ(reopened.GetString("PlayerDeck_Common"), "Aw==|");
}

// The right columns, but a table that refuses some of what the game stores
// (another check, a trigger, a check whose text was garbled into a call of a
// function that does not exist): opened as it is, every such write would fail
// all session. It is salvaged like a damaged store, and the new one takes them.
TEST_F(StoredSettingsTest, AStoreWhoseTableRefusesTheGamesEntriesIsSalvaged) {
  const char* const tables[] = {
      "CREATE TABLE entries(name TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float')), "
      "value NOT NULL); INSERT INTO entries VALUES('Gems_lowBits', 'int', 250);",
      "CREATE TABLE entries(name TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','text')), "
      "value NOT NULL); INSERT INTO entries VALUES('Gems_lowBits', 'int', 250); PRAGMA writable_schema = ON; "
      "UPDATE sqlite_master SET sql = replace(sql, 'type IN', 'tyxN') WHERE name = 'entries';",
  };
  for (const char* table : tables) {
    SCOPED_TRACE(table);
    fs::remove_all(folder);
    fs::create_directories(folder);
    RunSql(file(), table);
    ExpectSalvagedAndWritable(folder);
  }
}

