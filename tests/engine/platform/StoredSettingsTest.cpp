/*
 * Checks StoredSettings against real SQLite files in a folder made for each test. Most tests write
 * through one store, close it or let it go out of scope, and open another on the same folder, so
 * that the values read must come from disk. Others put foreign, damaged or malformed data in the
 * file first and check whether Open() moves it aside, leaves it alone or skips single rows. The
 * pinned clock makes the names of moved files predictable, and a Debug::Capture has to exist
 * before Open() to collect its log lines.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/platform/StoredSettings.h"
#include "StoredSettingsFixture.h"

using namespace storetest;

TEST_F(StoredSettingsTest, EntriesSurviveCloseAndReopenExactly) {
  // Values that a detour through decimal text or a careless conversion would easily change: a
  // fraction with no exact binary form, negative zero, the smallest and largest magnitudes, and an
  // infinity.
  const float floats[] = {0.1f, -0.0f, 1.0f / 3.0f, std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(), -std::numeric_limits<float>::infinity()};
  {
    StoredSettings store;
    ASSERT_TRUE(store.Open(folder / "nested"));  // the folder is created when missing
    store.SetInt("Min", std::numeric_limits<std::int32_t>::min());
    store.SetInt("CurrentWorld", 2);
    store.SetInt("CurrentWorld", 3);  // overwrite
    for (int i = 0; i < 6; ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
    store.SetString("text", "A|B é \n");
    store.SetString("empty", "");
    store.Close();
  }
  StoredSettings reopened;
  ASSERT_TRUE(reopened.Open(folder / "nested"));
  EXPECT_EQ(reopened.GetInt("Min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(reopened.GetInt("CurrentWorld"), 3);
  for (int i = 0; i < 6; ++i) {
    // Bits are compared because == treats -0.0 and 0.0 as equal. The default 7.0 is none of the
    // stored values, so a lost entry fails as well.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(reopened.GetFloat("f" + std::to_string(i), 7.0f)),
              std::bit_cast<std::uint32_t>(floats[i]))
        << "float " << i;
  }
  EXPECT_EQ(reopened.GetString("text"), "A|B é \n");
  EXPECT_TRUE(reopened.HasKey("empty"));
  EXPECT_EQ(reopened.GetString("empty", "default"), "");
  EXPECT_FALSE(reopened.HasKey("never"));
  EXPECT_EQ(reopened.GetInt("never", -1), -1);
}

TEST_F(StoredSettingsTest, TheFileHasTheAgreedTableAndAWriteAheadLog) {
  {
    StoredSettings store;
    ASSERT_TRUE(store.Open(folder));
    store.SetFloat("gameSpeedTimeScale", 1.5f);
  }
  // SQLite keeps the text of the CREATE statement, so even a change of spacing in the store's
  // schema fails here. Files already written keep the table they were made with.
  EXPECT_EQ(QueryText(file(), "SELECT sql FROM sqlite_master WHERE name = 'entries'"),
            "CREATE TABLE entries(name TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','text')), "
            "value NOT NULL)");
  // The journal mode is recorded in the database file itself, which is why a new connection sees
  // it after the store has closed.
  EXPECT_EQ(QueryText(file(), "PRAGMA journal_mode"), "wal");
  // The value column has no declared type, so SQLite keeps whatever type was bound; "real" shows
  // that the float was stored as a number and not as text.
  EXPECT_EQ(QueryText(file(), "SELECT type || ':' || typeof(value) FROM entries"), "float:real");
}

TEST_F(StoredSettingsTest, DeletionsPersist) {
  {
    StoredSettings store;
    ASSERT_TRUE(store.Open(folder));
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
  }
  {
    StoredSettings store;
    ASSERT_TRUE(store.Open(folder));
    // The check before closing saw only the store's own view; this one shows that the deletion
    // reached the file, and that the neighbouring entry stayed.
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 2);
    store.SetString("c", "x");
    // Has to remove both an entry loaded from the file (b) and one set in this session (c); the
    // last store checks that neither comes back.
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
  }
  StoredSettings store;
  ASSERT_TRUE(store.Open(folder));
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_FALSE(store.HasKey("c"));
}

TEST_F(StoredSettingsTest, ANameHoldsOneKindAndOtherKindsReadTheDefault) {
  {
    StoredSettings store;
    ASSERT_TRUE(store.Open(folder));
    store.SetInt("n", 5);
    EXPECT_EQ(store.GetFloat("n", 1.5f), 1.5f);  // no conversion from int
    EXPECT_EQ(store.GetString("n", "d"), "d");
    // The name is the table's primary key, so there is one row per name: a set with another kind
    // replaces both the value and the kind, and the old int is gone after reopening too.
    store.SetFloat("n", 2.0f);  // the name now holds a float
    EXPECT_EQ(store.GetInt("n", -7), -7);
  }
  StoredSettings store;
  ASSERT_TRUE(store.Open(folder));
  EXPECT_EQ(store.GetFloat("n"), 2.0f);
  EXPECT_EQ(store.GetInt("n", -7), -7);
}

TEST_F(StoredSettingsTest, WritesAreCommittedAtOnceAndSaveFoldsThemIntoTheFile) {
  StoredSettings store;
  ASSERT_TRUE(store.Open(folder));
  store.SetInt("Gems", 42);

  // A second reader sees the write while the first store is still open.
  StoredSettings other;
  ASSERT_TRUE(other.Open(folder));
  EXPECT_EQ(other.GetInt("Gems"), 42);
  other.Close();

  // After the flush the database file alone, without its write-ahead log, holds it.
  store.Save();
  // The copy below takes only the main file, so it must wait until the flush is done; entries
  // still in the write-ahead log would be missing from it. The store stays open here, so closing
  // it cannot be what moved them.
  store.WaitForFlush();
  const fs::path copy = folder / "copy";
  fs::create_directories(copy);
  fs::copy_file(file(), copy / "prefs.sqlite3");
  StoredSettings fromCopy;
  ASSERT_TRUE(fromCopy.Open(copy));
  EXPECT_EQ(fromCopy.GetInt("Gems"), 42);
}

TEST_F(StoredSettingsTest, AGarbageFileIsMovedAsideWithItsSideFilesAndANewStoreStarts) {
  fs::create_directories(folder);
  // These bytes lack the header every SQLite file starts with, which gives the reason "file is not
  // a database" expected in the log below.
  const std::string garbage(4096, '\x5A');
  WriteBytes(file(), garbage);
  WriteBytes(folder / "prefs.sqlite3-wal", "not a log");
  // The number is kNow, the pinned wall clock in whole seconds.
  const fs::path moved = folder / "prefs.sqlite3.broken-1700000000";

  Debug::Capture log;
  StoredSettings store;
  ASSERT_TRUE(store.Open(folder));
  EXPECT_TRUE(store.isOpen());
  EXPECT_EQ(ReadBytes(moved), garbage);
  // The side file must move too, under the new name plus "-wal": SQLite finds a log by its
  // database's name, so one left behind would sit beside the new store.
  EXPECT_EQ(ReadBytes(folder / "prefs.sqlite3.broken-1700000000-wal"), "not a log");
  // One line for the move, one for what could be kept of it (nothing of garbage).
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[1].text, "Stored settings: kept 0 readable entries of the damaged store");
  EXPECT_NE(store.notice().find("0 entries could be read"), std::string::npos) << store.notice();
  EXPECT_TRUE(store.problem().empty());
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
  EXPECT_NE(log.lines()[0].text.find(file().string() + " is not a valid store (file is not a database)"),
            std::string::npos)
      << log.lines()[0].text;
  EXPECT_NE(log.lines()[0].text.find(moved.string()), std::string::npos);

  store.SetInt("fresh", 1);
  store.Close();
  StoredSettings reopened;
  ASSERT_TRUE(reopened.Open(folder));
  EXPECT_EQ(reopened.GetInt("fresh"), 1);
  reopened.Close();

  // A second break in the same second keeps the first broken file.
  WriteBytes(file(), "again");
  ASSERT_TRUE(reopened.Open(folder));
  EXPECT_EQ(ReadBytes(moved), garbage);
  // The name for this second is taken, so a counter starting at 2 is added instead of overwriting
  // the earlier file.
  EXPECT_EQ(ReadBytes(folder / "prefs.sqlite3.broken-1700000000-2"), "again");
}

TEST_F(StoredSettingsTest, ADatabaseWithDamagedPagesIsMovedAside) {
  {
    StoredSettings store;
    ASSERT_TRUE(store.Open(folder));
    for (int i = 0; i < 200; ++i) store.SetString("entry_" + std::to_string(i), std::string(100, 'v'));
  }
  std::string bytes = ReadBytes(file());
  // 200 entries of 100 characters come to over 20,000 bytes, so the file should reach well past
  // byte 12288, where the damage ends. The check keeps the fill inside the string.
  ASSERT_GT(bytes.size(), 3u * 4096);
  // Bytes 4096 to 12287 are overwritten. The start of the file, with the header, stays whole, so
  // unlike the garbage file this one still looks like a database and the damage has to be found
  // further in.
  std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\xA5');
  WriteBytes(file(), bytes);

  Debug::Capture log;
  StoredSettings store;
  ASSERT_TRUE(store.Open(folder));
  EXPECT_TRUE(Logged(log, LogLevel::Error, "is not a valid store")) << (log.lines().empty() ? "" : log.lines()[0].text);
  EXPECT_EQ(ReadBytes(folder / "prefs.sqlite3.broken-1700000000"), bytes);
  EXPECT_FALSE(store.HasKey("entry_0"));
}

// A sound database of another program is no save of ours: it is named so,
// left where it is byte for byte, and the session runs without saving.
TEST_F(StoredSettingsTest, ADatabaseOfAnotherProgramIsLeftWhereItIs) {
  struct Case {
    const char* sql;
    const char* reason;
  };
  // Three ways to miss the expected layout: no entries table at all, an entries table without the
  // type column, and one with all three columns but no key on name.
  const Case cases[] = {
      {"CREATE TABLE other(x)", "it holds the tables other, not the game's entries"},
      {"CREATE TABLE entries(name TEXT PRIMARY KEY, value)", "columns (name, value)"},
      {"CREATE TABLE entries(name TEXT, type TEXT, value)", "name (the key)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    fs::remove_all(folder);
    fs::create_directories(folder);
    RunSql(file(), c.sql);
    const std::string original = ReadBytes(file());
    Debug::Capture log;
    StoredSettings store;
    EXPECT_FALSE(store.Open(folder));
    EXPECT_NE(store.problem().find(file().string() + " is not a Mergekeep save ("), std::string::npos)
        << store.problem();
    EXPECT_NE(store.problem().find(c.reason), std::string::npos) << store.problem();
    EXPECT_NE(store.problem().find("it is left as it is, and this session is not saved"), std::string::npos);
    EXPECT_TRUE(Logged(log, LogLevel::Error, c.reason));
    // The refused store still serves the session from memory.
    store.SetString("ok", "yes");
    EXPECT_EQ(store.GetString("ok"), "yes");
    store.Close();
    // Compared after Close(), so neither opening, setting nor closing may have written anything.
    // Even switching the file to a write-ahead log would show, since that changes its header.
    EXPECT_EQ(ReadBytes(file()), original);
    EXPECT_FALSE(fs::exists(folder / "prefs.sqlite3.broken-1700000000"));
  }
}

TEST_F(StoredSettingsTest, RowsOfTheWrongFormAreSkippedWithAWarning) {
  {
    StoredSettings store;
    ASSERT_TRUE(store.Open(folder));
    store.SetInt("good", 3);
  }
  RunSql(file(),
         "PRAGMA ignore_check_constraints = ON;"
         "INSERT INTO entries VALUES('textInInt', 'int', 'abc'), ('intInFloat', 'float', 2),"
         "('tooBig', 'int', 10000000000), ('yesNo', 'bool', 1);");
  Debug::Capture log;
  StoredSettings store;
  ASSERT_TRUE(store.Open(folder));
  EXPECT_EQ(store.GetInt("good"), 3);
  for (const char* name : {"textInInt", "intInFloat", "tooBig", "yesNo"}) {
    EXPECT_FALSE(store.HasKey(name)) << name;
    EXPECT_TRUE(Logged(log, LogLevel::Warning, std::string("skipped the entry \"") + name + "\"")) << name;
  }
  // Bad rows alone do not make the file a damaged one: it stays in place and its good entries stay
  // loaded.
  EXPECT_FALSE(fs::exists(folder / "prefs.sqlite3.broken-1700000000"));
  // Writing the name replaces the bad row.
  store.SetInt("textInInt", 9);
  store.Close();
  StoredSettings reopened;
  ASSERT_TRUE(reopened.Open(folder));
  EXPECT_EQ(reopened.GetInt("textInInt"), 9);
}

TEST_F(StoredSettingsTest, WithoutAFileTheStoreWorksInMemoryAndTheInstanceCanBeReplaced) {
  StoredSettings memory;
  EXPECT_FALSE(memory.isOpen());
  memory.SetInt("a", 1);
  memory.SetString("b", "x");
  EXPECT_EQ(memory.GetInt("a"), 1);
  memory.DeleteKey("b");
  EXPECT_FALSE(memory.HasKey("b"));
  memory.Save();

  Debug::Capture log;
  // NaN is refused even in memory. SQLite turns a bound NaN into NULL, which the NOT NULL value
  // column could not hold.
  memory.SetFloat("nan", std::nanf(""));
  EXPECT_FALSE(memory.HasKey("nan"));
  EXPECT_TRUE(Logged(log, LogLevel::Error, "NaN"));

  StoredSettings& builtIn = StoredSettings::instance();
  StoredSettings::SetInstance(&memory);
  EXPECT_EQ(&StoredSettings::instance(), &memory);
  // Passing null brings the built-in store back. It must happen before the test ends, because
  // instance() refers to the local object itself, which is destroyed on return.
  StoredSettings::SetInstance(nullptr);
  EXPECT_EQ(&StoredSettings::instance(), &builtIn);
}
