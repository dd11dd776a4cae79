#include "engine/platform/StoredSettingsSalvage.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <set>

#include "engine/platform/StoredSettingsRows.h"

namespace engine {

namespace {

// Rows are looked up one by one past the last row a scan reached, this far,
// in case the damaged page hid the table's end.
constexpr sqlite3_int64 kProbeBeyond = 4096;
constexpr sqlite3_int64 kMaxProbes = 1000000;

void Keep(sqlite3_stmt* stmt, StoredEntries& entries, std::set<sqlite3_int64>& seen) {
  std::string name;
  StoredValue value;
  std::string why;
  seen.insert(sqlite3_column_int64(stmt, 0));
  if (StoredSettingsRows::Read(stmt, 1, name, value, why)) entries.emplace(std::move(name), std::move(value));
}

}  // namespace

StoredEntries StoredSettingsSalvage::Recover(const std::filesystem::path& file) {
  StoredEntries entries;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return entries;
  }
  sqlite3_stmt* scan = nullptr;
  sqlite3_stmt* probe = nullptr;
  sqlite3_stmt* last = nullptr;
  const char* kColumns = "SELECT rowid, name, type, value FROM entries ";
  if (sqlite3_prepare_v2(db, (std::string(kColumns) + "WHERE rowid >= ?1 ORDER BY rowid").c_str(), -1, &scan,
                         nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, (std::string(kColumns) + "WHERE rowid = ?1").c_str(), -1, &probe, nullptr) ==
          SQLITE_OK) {
    std::set<sqlite3_int64> seen;
    sqlite3_int64 highest = 0;
    if (sqlite3_prepare_v2(db, "SELECT max(rowid) FROM entries", -1, &last, nullptr) == SQLITE_OK &&
        sqlite3_step(last) == SQLITE_ROW) {
      highest = sqlite3_column_int64(last, 0);
    }
    // A scan reads every row up to the first damaged page.
    sqlite3_bind_int64(scan, 1, std::numeric_limits<sqlite3_int64>::min());
    while (sqlite3_step(scan) == SQLITE_ROW) Keep(scan, entries, seen);
    if (!seen.empty()) highest = std::max(highest, *seen.rbegin());
    // Lookups by row number reach the rows behind it through the tree's other pages.
    const sqlite3_int64 end = std::min(highest + kProbeBeyond, kMaxProbes);
    for (sqlite3_int64 id = 1; id <= end; ++id) {
      if (seen.count(id)) continue;
      sqlite3_reset(probe);
      sqlite3_bind_int64(probe, 1, id);
      if (sqlite3_step(probe) == SQLITE_ROW) Keep(probe, entries, seen);
    }
  }
  sqlite3_finalize(scan);
  sqlite3_finalize(probe);
  sqlite3_finalize(last);
  sqlite3_close_v2(db);
  return entries;
}

}  // namespace engine
