#pragma once

#include <string>

#include "engine/platform/StoredValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// How a row of the entries table becomes an entry, shared by the normal load
// and the salvage of a damaged store, so both accept exactly the same rows.
class StoredSettingsRows {
 public:
  // The row's columns name, type and value, starting at column first. False
  // with the reason in why when the row is not a valid entry (a text in an
  // int, an integer beyond 32 bits, an unknown type).
  static bool Read(sqlite3_stmt* stmt, int first, std::string& name, StoredValue& value, std::string& why);
  // A column as text (empty for null).
  static std::string Text(sqlite3_stmt* stmt, int column);
  // The SQL type name of a value kind: "int", "float" or "text".
  static const char* TypeName(const StoredValue& value);
};

}  // namespace engine
