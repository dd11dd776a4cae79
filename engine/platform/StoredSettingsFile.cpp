#include "engine/platform/StoredSettingsFile.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/platform/StoredSettingsFlusher.h"
#include "engine/platform/StoredSettingsRows.h"
#include "engine/platform/StoredSettingsSalvage.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries(name TEXT PRIMARY KEY, "
    "type TEXT NOT NULL CHECK (type IN ('int','float','text')), value NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO entries(name, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(name) DO UPDATE SET type = excluded.type, value = excluded.value";
// How long opening waits for a lock another program holds; later writes never wait.
constexpr int kOpenWaitMs = 1000;
// Up to this many pages (4 MB of the default page size, a hundred times the
// game's store) the open checks the whole file; a bigger one gets the quick check.
constexpr sqlite3_int64 kWholeCheckPages = 1024;

// Only what SQLite itself calls damaged, or not a database at all, may be moved aside.
bool IsDamage(int rc) {
  // The low byte of an extended code is its primary code: 779 (SQLITE_CORRUPT_INDEX) is 0x30B, and
  // 0x0B is SQLITE_CORRUPT.
  const int primary = rc & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The same for an error SQLite reports with its message only: a header or
// schema this file cannot have been given by the game.
bool IsDamage(int rc, sqlite3* db) {
  if (IsDamage(rc)) return true;
  const std::string what = db ? sqlite3_errmsg(db) : "";
  return what == "unsupported file format" || what.rfind("malformed database schema", 0) == 0;
}

// An error SQLite gives for a check or trigger of the file's own schema that
// calls a function it does not have.
bool CallsUnknownFunction(int rc, sqlite3* db) {
  if ((rc & 0xFF) != SQLITE_ERROR || !db) return false;
  const std::string what = sqlite3_errmsg(db);
  return what.rfind("unknown function", 0) == 0 || what.rfind("no such function", 0) == 0;
}

// Runs one query, handing each row to onRow; the SQLite result code.
template <class OnRow>
int Query(sqlite3* db, const char* sql, OnRow onRow) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) onRow(stmt);
    // The normal end of the rows is SQLITE_DONE; folding it into SQLITE_OK gives callers one value
    // to compare with.
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  // When preparing failed stmt is still null, and finalizing null does nothing.
  sqlite3_finalize(stmt);
  return rc;
}

// A file: URI that opens path without looking at its write-ahead log, for
// reading a store whose log cannot be opened at all.
std::string ImmutableUri(const fs::path& path) {
  std::string uri = "file:";
  for (const char c : path.string()) {
    // These characters have a meaning in a URI and would cut or change the path. "/a#b" becomes
    // "file:/a%23b?immutable=1", as '#' is 0x23.
    if (c == '%' || c == '?' || c == '#') {
      static const char* const kHex = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
      uri += kHex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

bool Writable(const fs::path& path) { return ::access(path.c_str(), W_OK) == 0; }

}  // namespace

StoredSettingsFile::StoredSettingsFile() : openWaitMs_(kOpenWaitMs) {}

StoredSettingsFile::~StoredSettingsFile() { Close(); }

StoredSettingsFile::OpenResult StoredSettingsFile::Open(const fs::path& file) {
  Close();
  file_ = file;
  OpenResult result;
  Failure failure;
  if (TryOpen(true, false, failure, result.entries)) {
    result.access = Access::Writable;
    flusher_ = std::make_unique<StoredSettingsFlusher>(file_);
    return result;
  }
  CloseHandle();
  result.entries.clear();

  if (failure.foreign) {
    result.problem = file_.string() + " is not a Mergekeep save (" + failure.what +
                     "); it is left as it is, and this session is not saved";
    return result;
  }
  if (failure.damaged) {
    std::size_t kept = 0;
    StoredEntries salvaged;
    const std::string moved = MoveAside(failure, kept, salvaged);
    if (moved.empty()) {
      result.problem = file_.string() + " is damaged and cannot be moved aside";
      return result;
    }
    Failure again;
    if (!TryOpen(true, false, again, result.entries)) {
      CloseHandle();
      result.entries.clear();
      result.problem = "a new store cannot be made at " + file_.string() + ": " + again.what;
      return result;
    }
    flusher_ = std::make_unique<StoredSettingsFlusher>(file_);
    if (!salvaged.empty()) {
      std::vector<StoredWrite> writes;
      for (auto& [name, value] : salvaged) writes.push_back({StoredWrite::Kind::Set, name, value});
      std::string error;
      if (Write(writes, error) == WriteResult::Written) {
        result.entries = std::move(salvaged);
      } else {
        Debug::LogError("Stored settings: cannot copy the readable entries into the new store: " + error);
        kept = 0;
      }
    }
    Debug::LogError("Stored settings: kept " + std::to_string(kept) + " readable entries of the damaged store");
    result.access = Access::Writable;
    result.notice = "Your saved progress was damaged: " + std::to_string(kept) +
                    " entries could be read and were kept. The damaged file is kept as " + moved + ".";
    return result;
  }

  // Not damaged: the file stays as it is, and its entries are read when they can be.
  result.problem = WhyNotWritable(failure);
  const bool locked = result.problem == file_.string() + " is locked by another program";
  Failure readFailure;
  bool read = TryOpen(false, false, readFailure, result.entries);
  if (!read) {
    // A log that cannot be opened at all: the file alone still holds what was flushed.
    CloseHandle();
    result.entries.clear();
    read = TryOpen(false, true, readFailure, result.entries);
  }
  if (read) {
    result.access = locked ? Access::Locked : Access::ReadOnly;
  } else {
    result.entries.clear();
  }
  // Reads are done: nothing of this session reaches the file, unless a lock
  // that goes away lets Reopen take it.
  CloseHandle();
  return result;
}

bool StoredSettingsFile::Reopen(int waitMs) {
  if (db_) return true;
  Failure failure;
  StoredEntries ignored;  // the session's own entries stand
  openWaitMs_ = waitMs;
  const bool opened = TryOpen(true, false, failure, ignored);
  openWaitMs_ = kOpenWaitMs;
  if (!opened) {
    CloseHandle();
    return false;
  }
  flusher_ = std::make_unique<StoredSettingsFlusher>(file_);
  return true;
}

std::string StoredSettingsFile::WhyNotWritable(const Failure& failure) const {
  std::error_code ec;
  const fs::path folder = file_.parent_path();
  for (const char* side : {"-wal", "-shm"}) {
    const fs::path beside = file_.string() + side;
    if (fs::exists(beside, ec) && !fs::is_regular_file(beside, ec)) {
      return beside.string() + " is in the way (it is not a file)";
    }
  }
  // A file that cannot even be read is not merely read-only: its progress is
  // not shown, and the player must not take the game for a new one.
  if (fs::exists(file_, ec) && ::access(file_.c_str(), R_OK) != 0) {
    return file_.string() + " cannot be read (" + std::strerror(errno) + "), so the progress in it is not shown";
  }
  if (fs::exists(file_, ec) && !Writable(file_)) return file_.string() + " is read-only";
  if (!Writable(folder)) return "the save folder " + folder.string() + " is not writable";
  if (failure.what.find("locked") != std::string::npos) {
    return file_.string() + " is locked by another program";
  }
  return file_.string() + " cannot be used: " + failure.what;
}

bool StoredSettingsFile::TryOpen(bool writable, bool immutable, Failure& failure, StoredEntries& entries) {
  auto fail = [&](int rc) {
    std::string what = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    const int err = db_ ? sqlite3_system_errno(db_) : 0;
    if (err != 0 && !IsDamage(rc)) what += std::string(" (") + std::strerror(err) + ")";
    failure = {what, IsDamage(rc, db_)};
    return false;
  };
  const std::string name = immutable ? ImmutableUri(file_) : file_.string();
  int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
  if (immutable) flags |= SQLITE_OPEN_URI;
  const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 0);
  sqlite3_busy_timeout(db_, openWaitMs_);
  // Until the file has proved to be ours, closing it must not fold a
  // write-ahead log into it: a file that gets moved aside keeps its bytes.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (!PrepareSchema(writable, failure) || !LoadEntries(failure, entries)) return false;
  if (!writable) return true;
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // From here on a write that finds the file locked is kept for later, not waited for,
  // and the log is folded in by the flusher, never by a commit on the game's thread.
  sqlite3_busy_timeout(db_, 0);
  sqlite3_wal_autocheckpoint(db_, 0);
  return true;
}

bool StoredSettingsFile::PrepareSchema(bool writable, Failure& failure) {
  auto sqliteFailure = [&](int rc) {
    std::string what = sqlite3_errmsg(db_);
    const int err = sqlite3_system_errno(db_);
    if (err != 0 && !IsDamage(rc)) what += std::string(" (") + std::strerror(err) + ")";
    failure = {what, IsDamage(rc, db_)};
    return false;
  };
  // A table whose checks call a function SQLite does not know (their text
  // was changed) fails the check and every write: like a table that refuses
  // the game's entries, it is salvaged.
  auto refusesEntries = [&] {
    failure = {std::string("its table entries refuses the game's entries (") + sqlite3_errmsg(db_) + ")", true};
    return false;
  };
  std::vector<std::string> tables;
  int rc = Query(db_, "SELECT name FROM sqlite_master WHERE type = 'table'",
                 [&](sqlite3_stmt* s) { tables.push_back(StoredSettingsRows::Text(s, 0)); });
  if (rc != SQLITE_OK) return sqliteFailure(rc);

  bool hasEntries = false;
  std::string tableList;
  for (const auto& t : tables) {
    hasEntries = hasEntries || t == "entries";
    tableList += (tableList.empty() ? "" : ", ") + t;
  }
  if (!hasEntries && !tables.empty()) {
    failure = {"it holds the tables " + tableList + ", not the game's entries", false, true};
    return false;
  }
  if (hasEntries) {
    std::set<std::string> columns;
    std::string columnList;
    bool nameIsKey = false;
    rc = Query(db_, "PRAGMA table_info(entries)", [&](sqlite3_stmt* s) {
      const std::string column = StoredSettingsRows::Text(s, 1);
      columns.insert(column);
      columnList += (columnList.empty() ? "" : ", ") + column;
      if (column == "name" && sqlite3_column_int(s, 5) == 1) nameIsKey = true;
    });
    if (rc != SQLITE_OK) return sqliteFailure(rc);
    if (columns != std::set<std::string>{"name", "type", "value"} || !nameIsKey) {
      failure = {"its table entries has the columns (" + columnList + ") instead of name (the key), type and value",
                 false, true};
      return false;
    }
  }

  // Rows that break the table's constraints are skipped one by one when
  // loading; only damage to the file's structure condemns the whole store.
  // A store of the game's size gets the whole check, which also compares the
  // key index with the table: a damaged index passes the quick one, yet makes
  // every later write fail.
  sqlite3_int64 pages = 0;
  rc = Query(db_, "PRAGMA page_count", [&](sqlite3_stmt* s) { pages = sqlite3_column_int64(s, 0); });
  if (rc != SQLITE_OK) return sqliteFailure(rc);
  const char* checkSql = pages <= kWholeCheckPages ? "PRAGMA integrity_check" : "PRAGMA quick_check";
  std::string check;
  rc = Query(db_, checkSql, [&](sqlite3_stmt* s) {
    const std::string line = StoredSettingsRows::Text(s, 0);
    const bool rowProblem = line.rfind("CHECK constraint failed", 0) == 0 || line.rfind("NULL value in", 0) == 0;
    if (line != "ok" && !rowProblem && check.empty()) check = line;
  });
  if (CallsUnknownFunction(rc, db_)) return refusesEntries();
  if (rc != SQLITE_OK) return sqliteFailure(rc);
  if (!check.empty()) {
    failure = {"the database is damaged (" + check + ")", true};
    return false;
  }
  if (!writable) return true;

  std::string mode;
  rc = Query(db_, "PRAGMA journal_mode = WAL", [&](sqlite3_stmt* s) { mode = StoredSettingsRows::Text(s, 0); });
  if (rc != SQLITE_OK) return sqliteFailure(rc);
  if (mode != "wal") Debug::LogWarning("Stored settings: " + file_.string() + " runs without a write-ahead log (" + mode + ")");
  rc = sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return sqliteFailure(rc);
  if (sqlite3_db_readonly(db_, "main") == 1) {
    failure = {"the file is read-only", false};
    return false;
  }
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&upsert_, kUpsert},
      {&deleteOne_, "DELETE FROM entries WHERE name = ?1"},
      {&deleteAll_, "DELETE FROM entries"},
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  for (const auto& [stmt, sql] : statements) {
    rc = sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr);
    if (CallsUnknownFunction(rc, db_)) return refusesEntries();
    if (rc != SQLITE_OK) return sqliteFailure(rc);
  }
  return ProbeWrite(failure);
}

// The last proof that this file takes writes: one in a transaction that is
// rolled back. Only damage counts here; a lock or a full disk is met by the
// writes themselves, which keep what they could not write.
bool StoredSettingsFile::ProbeWrite(Failure& failure) {
  // A writer holding the lock is no reason to wait: the probe is skipped.
  sqlite3_busy_timeout(db_, 0);
  const int begun = Exec(begin_);
  sqlite3_busy_timeout(db_, openWaitMs_);
  if (begun != SQLITE_DONE) {
    if (sqlite3_get_autocommit(db_) == 0) Exec(rollback_);
    return true;
  }
  static constexpr char kProbe[] = "\x01mergekeep write probe";
  // Each kind the game stores, as the game writes it, then the deletion.
  int rc = SQLITE_DONE;
  for (const char* type : {"int", "float", "text"}) {
    if (rc != SQLITE_DONE) break;
    sqlite3_bind_text(upsert_, 1, kProbe, -1, SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, type, -1, SQLITE_STATIC);
    if (type[0] == 't') {
      sqlite3_bind_text(upsert_, 3, "probe", -1, SQLITE_STATIC);
    } else {
      sqlite3_bind_int(upsert_, 3, 0);
    }
    rc = Exec(upsert_);
  }
  if (rc == SQLITE_DONE) {
    sqlite3_bind_text(deleteOne_, 1, kProbe, -1, SQLITE_STATIC);
    rc = Exec(deleteOne_);
  }
  const std::string what = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
  Exec(rollback_);
  // A table that refuses what the game stores (other checks, a trigger) was
  // not made by the game: its rows are salvaged into one that takes them.
  if ((rc & 0xFF) == SQLITE_CONSTRAINT) {
    failure = {"its table entries refuses the game's entries (" + what + ")", true};
    return false;
  }
  if (rc == SQLITE_DONE || !IsDamage(rc, db_)) return true;
  failure = {"the database is damaged (a write fails: " + what + ")", true};
  return false;
}

bool StoredSettingsFile::LoadEntries(Failure& failure, StoredEntries& entries) {
  const int rc = Query(db_, "SELECT name, type, value FROM entries", [&](sqlite3_stmt* s) {
    std::string name;
    StoredValue value;
    std::string why;
    if (StoredSettingsRows::Read(s, 0, name, value, why)) {
      entries[name] = std::move(value);
    } else {
      Debug::LogWarning("Stored settings: skipped the entry \"" + name + "\" of " + file_.string() + ": " + why);
    }
  });
  if (rc != SQLITE_OK) {
    failure = {sqlite3_errmsg(db_), IsDamage(rc, db_)};
    return false;
  }
  return true;
}

// Returns the new path, or an empty string when the file or one of its side files could not be
// moved, in which case the caller must not start a new store. No connection may be open on the
// file when this is called.
std::string StoredSettingsFile::MoveAside(const Failure& failure, std::size_t& kept, StoredEntries& salvaged) {
  const std::string original = file_.string();
  const std::string base = original + ".broken-" + std::to_string(Time::UnixNow());
  std::string target = base;
  std::error_code ec;
  // If "x.broken-100" is taken the next names are "x.broken-100-2" and "x.broken-100-3". A
  // leftover log counts as taken too, since renaming onto it would replace it.
  for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) target = base + "-" + std::to_string(n);

  fs::rename(file_, target, ec);
  if (ec) {
    Debug::LogError("Stored settings: " + original + " is not a valid store (" + failure.what +
                    ") and cannot be moved aside: " + ec.message() + "; settings are kept in memory only");
    return {};
  }
  // The log and index files belong to the moved file; a new store must not
  // pick up a log written for another database.
  for (const char* side : {"-wal", "-shm"}) {
    if (!fs::exists(original + side, ec)) continue;
    fs::rename(original + side, target + side, ec);
    if (ec) {
      Debug::LogError("Stored settings: " + original + " is not a valid store (" + failure.what + "); moved it to " +
                      target + " but cannot move " + original + side + ": " + ec.message() +
                      "; settings are kept in memory only");
      return {};
    }
  }
  Debug::LogError("Stored settings: " + original + " is not a valid store (" + failure.what + "); moved it to " +
                  target + " and started a new store");
  // Salvage waits until the side files have moved, so the damaged file has its own log beside it
  // under the new name.
  salvaged = StoredSettingsSalvage::Recover(target);
  kept = salvaged.size();
  return target;
}

// Statements go before the connection, because sqlite3_close_v2 puts off the real close while any
// remain. Everything is set to null, so a second call does nothing.
void StoredSettingsFile::CloseHandle() {
  for (sqlite3_stmt** stmt : {&upsert_, &deleteOne_, &deleteAll_, &begin_, &commit_, &rollback_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void StoredSettingsFile::Close() {
  // The flusher's connection goes first, so the game's connection is the
  // last one and folds the log into the file as it closes.
  flusher_.reset();
  CloseHandle();
}

// The reset lets the statement run again and ends its hold on the database. Clearing the bindings
// drops pointers into the caller's strings, which were bound without a copy.
int StoredSettingsFile::Exec(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc;
}

StoredSettingsFile::WriteResult StoredSettingsFile::Write(const std::vector<StoredWrite>& writes, std::string& error,
                                                          int waitMs) {
  if (!db_) {
    error = "the store is not open";
    return WriteResult::Failed;
  }
  sqlite3_busy_timeout(db_, waitMs);
  // The message is read before the rollback, which would overwrite it. Autocommit is 0 only inside
  // a transaction, so nothing is rolled back when BEGIN failed or SQLite has already undone the
  // work. The wait goes back to 0 so later writes do not block.
  auto failed = [&](int rc) {
    error = sqlite3_errmsg(db_);
    if (sqlite3_get_autocommit(db_) == 0) Exec(rollback_);
    sqlite3_busy_timeout(db_, 0);
    return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED ? WriteResult::Busy : WriteResult::Failed;
  };
  int rc = Exec(begin_);
  if (rc != SQLITE_DONE) return failed(rc);
  for (const StoredWrite& w : writes) {
    sqlite3_stmt* stmt = nullptr;
    switch (w.kind) {
      case StoredWrite::Kind::Set:
        stmt = upsert_;
        // SQLITE_STATIC means SQLite makes no copy, which works because writes stays unchanged
        // until Exec has run and cleared the bindings.
        sqlite3_bind_text(stmt, 1, w.name.data(), static_cast<int>(w.name.size()), SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, StoredSettingsRows::TypeName(w.value), -1, SQLITE_STATIC);
        if (const auto* i = std::get_if<std::int32_t>(&w.value)) {
          sqlite3_bind_int(stmt, 3, *i);
        } else if (const auto* f = std::get_if<float>(&w.value)) {
          // Each float fits a double exactly, so the stored number converts back to the same
          // float.
          sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
        } else {
          const auto& text = std::get<std::string>(w.value);
          sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        break;
      case StoredWrite::Kind::Delete:
        stmt = deleteOne_;
        sqlite3_bind_text(stmt, 1, w.name.data(), static_cast<int>(w.name.size()), SQLITE_STATIC);
        break;
      case StoredWrite::Kind::DeleteAll:
        stmt = deleteAll_;
        break;
    }
    rc = Exec(stmt);
    // One failed write undoes the earlier ones of this call, so the caller keeps the complete list
    // for another try.
    if (rc != SQLITE_DONE) return failed(rc);
  }
  rc = Exec(commit_);
  if (rc != SQLITE_DONE) return failed(rc);
  sqlite3_busy_timeout(db_, 0);
  return WriteResult::Written;
}

void StoredSettingsFile::RequestFlush() {
  if (!flusher_) return;
  // The flusher works on its own thread, so its error is collected here and logged by the calling
  // thread: a failed flush shows up at the next request or wait.
  const std::string error = flusher_->TakeError();
  if (!error.empty()) Debug::LogError("Stored settings: cannot flush " + file_.string() + ": " + error);
  flusher_->Request();
}

void StoredSettingsFile::WaitForFlush() {
  if (!flusher_) return;
  // The error is taken after the wait, so it covers the flush just waited for.
  flusher_->Wait();
  const std::string error = flusher_->TakeError();
  if (!error.empty()) Debug::LogError("Stored settings: cannot flush " + file_.string() + ": " + error);
}

}  // namespace engine
