#include "engine/platform/StoredSettings.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <set>
#include <system_error>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

constexpr const char* kFileName = "prefs.sqlite3";
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries(name TEXT PRIMARY KEY, "
    "type TEXT NOT NULL CHECK (type IN ('int','float','text')), value NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO entries(name, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(name) DO UPDATE SET type = excluded.type, value = excluded.value";

StoredSettings* g_instance = nullptr;

// Damaged or foreign files are moved aside; anything else (a lock held by a
// second copy of the game, a full disk, no permission) leaves the file alone.
bool WorthMovingAside(int rc, const std::filesystem::path& file) {
  switch (rc & 0xFF) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return true;
    case SQLITE_CANTOPEN: {
      std::error_code ec;
      return std::filesystem::exists(file, ec);
    }
    default:
      return false;
  }
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

const char* KindName(int sqliteType) {
  switch (sqliteType) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a real number";
    case SQLITE_TEXT: return "a text";
    case SQLITE_BLOB: return "a blob";
    default: return "null";
  }
}

const char* TypeName(std::size_t variantIndex) {
  static const char* const kNames[] = {"int", "float", "text"};
  return kNames[variantIndex];
}

// Runs one query, handing each row to onRow; the SQLite result code.
template <class OnRow>
int Query(sqlite3* db, const char* sql, OnRow onRow) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) onRow(stmt);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc;
}

}  // namespace

StoredSettings::StoredSettings() = default;

StoredSettings::~StoredSettings() { Close(); }

StoredSettings& StoredSettings::instance() {
  static StoredSettings builtIn;
  return g_instance ? *g_instance : builtIn;
}

void StoredSettings::SetInstance(StoredSettings* store) { g_instance = store; }

bool StoredSettings::Open(const std::filesystem::path& folder) {
  Close();
  entries_.clear();
  file_ = folder / kFileName;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    Debug::LogError("Stored settings: cannot create the save folder " + folder.string() + ": " + ec.message() +
                    "; settings are kept in memory only");
    return false;
  }
  Failure failure;
  if (TryOpenFile(failure)) return true;
  CloseHandle();
  entries_.clear();
  if (!failure.moveAside) {
    Debug::LogError("Stored settings: cannot use " + file_.string() + ": " + failure.what +
                    "; settings are kept in memory only");
    return false;
  }
  if (!MoveAside(failure)) return false;
  Failure again;
  if (TryOpenFile(again)) return true;
  CloseHandle();
  entries_.clear();
  Debug::LogError("Stored settings: cannot create a new store " + file_.string() + ": " + again.what +
                  "; settings are kept in memory only");
  return false;
}

bool StoredSettings::TryOpenFile(Failure& failure) {
  const int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    failure = {db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc), WorthMovingAside(rc, file_)};
    return false;
  }
  sqlite3_extended_result_codes(db_, 0);
  sqlite3_busy_timeout(db_, 2000);
  // Until the file has proved to be ours, closing it must not fold a
  // write-ahead log into it: a file that gets moved aside keeps its bytes.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (!PrepareSchema(failure) || !LoadEntries(failure)) return false;
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return true;
}

bool StoredSettings::PrepareSchema(Failure& failure) {
  auto sqliteFailure = [&](int rc) {
    failure = {sqlite3_errmsg(db_), WorthMovingAside(rc, file_)};
    return false;
  };
  std::vector<std::string> tables;
  int rc = Query(db_, "SELECT name FROM sqlite_master WHERE type = 'table'",
                 [&](sqlite3_stmt* s) { tables.push_back(ColumnText(s, 0)); });
  if (rc != SQLITE_OK) return sqliteFailure(rc);

  bool hasEntries = false;
  std::string tableList;
  for (const auto& t : tables) {
    hasEntries = hasEntries || t == "entries";
    tableList += (tableList.empty() ? "" : ", ") + t;
  }
  if (!hasEntries && !tables.empty()) {
    failure = {"it holds no table entries, only " + tableList, true};
    return false;
  }
  if (hasEntries) {
    std::set<std::string> columns;
    std::string columnList;
    bool nameIsKey = false;
    rc = Query(db_, "PRAGMA table_info(entries)", [&](sqlite3_stmt* s) {
      const std::string column = ColumnText(s, 1);
      columns.insert(column);
      columnList += (columnList.empty() ? "" : ", ") + column;
      if (column == "name" && sqlite3_column_int(s, 5) == 1) nameIsKey = true;
    });
    if (rc != SQLITE_OK) return sqliteFailure(rc);
    if (columns != std::set<std::string>{"name", "type", "value"} || !nameIsKey) {
      failure = {"its table entries has the columns (" + columnList + ") instead of name (the key), type and value",
                 true};
      return false;
    }
  }

  // Rows that break the table's constraints are skipped one by one when
  // loading; only damage to the file's structure condemns the whole store.
  std::string check;
  rc = Query(db_, "PRAGMA quick_check", [&](sqlite3_stmt* s) {
    const std::string line = ColumnText(s, 0);
    const bool rowProblem = line.rfind("CHECK constraint failed", 0) == 0 || line.rfind("NULL value in", 0) == 0;
    if (line != "ok" && !rowProblem && check.empty()) check = line;
  });
  if (rc != SQLITE_OK) return sqliteFailure(rc);
  if (!check.empty()) {
    failure = {"the database is damaged (" + check + ")", true};
    return false;
  }

  std::string mode;
  rc = Query(db_, "PRAGMA journal_mode = WAL", [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); });
  if (rc != SQLITE_OK) return sqliteFailure(rc);
  if (mode != "wal") Debug::LogWarning("Stored settings: " + file_.string() + " runs without a write-ahead log (" + mode + ")");
  rc = sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return sqliteFailure(rc);
  if (sqlite3_db_readonly(db_, "main") == 1) {
    failure = {"the file is read-only", false};
    return false;
  }
  rc = sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "DELETE FROM entries WHERE name = ?1", -1, &deleteOne_, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "DELETE FROM entries", -1, &deleteAll_, nullptr);
  if (rc != SQLITE_OK) return sqliteFailure(rc);
  return true;
}

bool StoredSettings::LoadEntries(Failure& failure) {
  auto skip = [&](const std::string& name, const std::string& why) {
    Debug::LogWarning("Stored settings: skipped the entry \"" + name + "\" of " + file_.string() + ": " + why);
  };
  const int rc = Query(db_, "SELECT name, type, value FROM entries", [&](sqlite3_stmt* s) {
    const std::string name = ColumnText(s, 0);
    const std::string type = ColumnText(s, 1);
    const int kind = sqlite3_column_type(s, 2);
    const std::string mismatch = std::string("its value is ") + KindName(kind) + " but its type is " + type;
    if (type == "int") {
      const sqlite3_int64 v = sqlite3_column_int64(s, 2);
      if (kind != SQLITE_INTEGER) return skip(name, mismatch);
      if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
        return skip(name, "its value " + std::to_string(v) + " does not fit in 32 bits");
      }
      entries_[name] = static_cast<std::int32_t>(v);
    } else if (type == "float") {
      const double v = sqlite3_column_double(s, 2);
      if (kind != SQLITE_FLOAT) return skip(name, mismatch);
      if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) {
        return skip(name, "its value is beyond the range of a float");
      }
      entries_[name] = static_cast<float>(v);
    } else if (type == "text") {
      if (kind != SQLITE_TEXT) return skip(name, mismatch);
      entries_[name] = ColumnText(s, 2);
    } else {
      skip(name, "its type \"" + type + "\" is none of int, float and text");
    }
  });
  if (rc != SQLITE_OK) {
    failure = {sqlite3_errmsg(db_), WorthMovingAside(rc, file_)};
    return false;
  }
  return true;
}

bool StoredSettings::MoveAside(const Failure& failure) {
  namespace fs = std::filesystem;
  const std::string original = file_.string();
  const std::string base = original + ".broken-" + std::to_string(Time::UnixNow());
  std::string target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) target = base + "-" + std::to_string(n);

  fs::rename(file_, target, ec);
  if (ec) {
    Debug::LogError("Stored settings: " + original + " is not a valid store (" + failure.what +
                    ") and cannot be moved aside: " + ec.message() + "; settings are kept in memory only");
    return false;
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
      return false;
    }
  }
  Debug::LogError("Stored settings: " + original + " is not a valid store (" + failure.what + "); moved it to " +
                  target + " and started a new store");
  return true;
}

void StoredSettings::CloseHandle() {
  for (sqlite3_stmt** stmt : {&upsert_, &deleteOne_, &deleteAll_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void StoredSettings::Close() { CloseHandle(); }

bool StoredSettings::Step(sqlite3_stmt* stmt, std::string_view action) {
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc == SQLITE_DONE) return true;
  Debug::LogError("Stored settings: cannot " + std::string(action) + " in " + file_.string() + ": " +
                  sqlite3_errmsg(db_));
  return false;
}

void StoredSettings::Write(std::string_view name, const Value& value) {
  ++changeRequests_;
  auto it = entries_.find(name);
  if (it != entries_.end()) {
    it->second = value;
  } else {
    entries_.emplace(std::string(name), value);
  }
  if (!db_) return;
  sqlite3_bind_text(upsert_, 1, name.data() ? name.data() : "", static_cast<int>(name.size()), SQLITE_STATIC);
  sqlite3_bind_text(upsert_, 2, TypeName(value.index()), -1, SQLITE_STATIC);
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_int(upsert_, 3, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
  } else {
    const auto& text = std::get<std::string>(value);
    sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  Step(upsert_, "write \"" + std::string(name) + "\"");
}

void StoredSettings::SetInt(std::string_view name, std::int32_t value) { Write(name, value); }

void StoredSettings::SetFloat(std::string_view name, float value) {
  if (std::isnan(value)) {
    Debug::LogError("Stored settings: refused to store NaN as \"" + std::string(name) + "\"");
    return;
  }
  Write(name, value);
}

void StoredSettings::SetString(std::string_view name, std::string value) { Write(name, std::move(value)); }

std::int32_t StoredSettings::GetInt(std::string_view name, std::int32_t defaultValue) const {
  auto it = entries_.find(name);
  const auto* v = it == entries_.end() ? nullptr : std::get_if<std::int32_t>(&it->second);
  return v ? *v : defaultValue;
}

float StoredSettings::GetFloat(std::string_view name, float defaultValue) const {
  auto it = entries_.find(name);
  const auto* v = it == entries_.end() ? nullptr : std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string StoredSettings::GetString(std::string_view name, std::string defaultValue) const {
  auto it = entries_.find(name);
  const auto* v = it == entries_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

bool StoredSettings::HasKey(std::string_view name) const { return entries_.find(name) != entries_.end(); }

void StoredSettings::DeleteKey(std::string_view name) {
  ++changeRequests_;
  auto it = entries_.find(name);
  if (it != entries_.end()) entries_.erase(it);
  if (!db_) return;
  sqlite3_bind_text(deleteOne_, 1, name.data() ? name.data() : "", static_cast<int>(name.size()), SQLITE_STATIC);
  Step(deleteOne_, "delete \"" + std::string(name) + "\"");
}

void StoredSettings::DeleteAll() {
  ++changeRequests_;
  entries_.clear();
  if (db_) Step(deleteAll_, "delete every entry");
}

void StoredSettings::Save() {
  if (!db_) return;
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    Debug::LogError("Stored settings: cannot flush " + file_.string() + ": " + sqlite3_errmsg(db_));
  }
}

}  // namespace engine
