/*
 * Turns the current row of a prepared statement into a name and a typed value, or into a reason
 * why the row is refused. The declared type text picks the branch, and SQLite's own storage class
 * for the value must agree with it before the value is read.
 */
#include "engine/platform/StoredSettingsRows.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace engine {

namespace {

const char* KindName(int sqliteType) {
  switch (sqliteType) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a real number";
    case SQLITE_TEXT: return "a text";
    case SQLITE_BLOB: return "a blob";
    default: return "null";
  }
}

}  // namespace

std::string StoredSettingsRows::Text(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  if (text == nullptr) return {};
  // The length is asked for after the text, because fetching the text may convert the column;
  // using it keeps embedded zero bytes.
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

const char* StoredSettingsRows::TypeName(const StoredValue& value) {
  // Indexed by the variant's alternative, so the order must match StoredValue's.
  static const char* const kNames[] = {"int", "float", "text"};
  return kNames[value.index()];
}

bool StoredSettingsRows::Read(sqlite3_stmt* stmt, int first, std::string& name, StoredValue& value,
                              std::string& why) {
  name = Text(stmt, first);
  const std::string type = Text(stmt, first + 1);
  const int kind = sqlite3_column_type(stmt, first + 2);
  const std::string mismatch = std::string("its value is ") + KindName(kind) + " but its type is " + type;
  if (type == "int") {
    if (kind != SQLITE_INTEGER) return why = mismatch, false;
    const sqlite3_int64 v = sqlite3_column_int64(stmt, first + 2);
    // Checked in 64 bits, before the cast: 2147483648 is refused instead of changing its value.
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
      why = "its value " + std::to_string(v) + " does not fit in 32 bits";
      return false;
    }
    value = static_cast<std::int32_t>(v);
    return true;
  }
  if (type == "float") {
    if (kind != SQLITE_FLOAT) return why = mismatch, false;
    const double v = sqlite3_column_double(stmt, first + 2);
    // Only finite values are range-checked: 1e39 is refused, while an infinity passes and stays
    // one.
    if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) {
      why = "its value is beyond the range of a float";
      return false;
    }
    value = static_cast<float>(v);
    return true;
  }
  if (type == "text") {
    if (kind != SQLITE_TEXT) return why = mismatch, false;
    value = Text(stmt, first + 2);
    return true;
  }
  why = "its type \"" + type + "\" is none of int, float and text";
  return false;
}

}  // namespace engine
