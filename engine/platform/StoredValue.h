#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

// One stored entry's value: a 32-bit integer, a float or a text.
using StoredValue = std::variant<std::int32_t, float, std::string>;
// Every entry of the store by name.
using StoredEntries = std::map<std::string, StoredValue, std::less<>>;

// One change of the store, as it is written to the file.
struct StoredWrite {
  enum class Kind { Set, Delete, DeleteAll };
  Kind kind = Kind::Set;
  std::string name;
  StoredValue value;
};

}  // namespace engine
