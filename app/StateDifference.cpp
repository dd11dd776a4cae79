/*
 * Compares two JSON states depth first and stops at the first difference. Walk descends while both
 * sides are objects or both are arrays, building the dotted path as it goes, and leaves the rest
 * to SameLeaf.
 */
#include "app/StateDifference.h"

#include <string>

namespace app {

namespace {

using Json = nlohmann::ordered_json;
// Real values are dumped as JSON, so a string with this very text would show in quotes.
constexpr const char* kMissing = "(no such field)";

std::string Join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

// Numbers compare by value: 2 and 2.0 are the same state.
bool SameLeaf(const Json& a, const Json& b) {
  if (a.is_number() && b.is_number()) {
    // Two integers skip the conversion, since a double cannot tell 9007199254740993 from
    // 9007199254740992.
    if (a.is_number_float() || b.is_number_float()) return a.get<double>() == b.get<double>();
  }
  return a == b;
}

std::optional<StateDifference> Walk(const Json& expected, const Json& actual, const std::string& path) {
  if (expected.is_object() && actual.is_object()) {
    for (const auto& [key, value] : expected.items()) {
      const auto found = actual.find(key);
      if (found == actual.end()) return StateDifference{Join(path, key), value.dump(), kMissing};
      if (auto d = Walk(value, *found, Join(path, key))) return d;
    }
    // Every expected key has matched by now, so only extra keys can still differ.
    for (const auto& [key, value] : actual.items()) {
      if (!expected.contains(key)) return StateDifference{Join(path, key), kMissing, value.dump()};
    }
    return std::nullopt;
  }
  if (expected.is_array() && actual.is_array()) {
    for (size_t i = 0; i < expected.size(); ++i) {
      const std::string at = Join(path, std::to_string(i));
      if (i >= actual.size()) return StateDifference{at, expected[i].dump(), kMissing};
      if (auto d = Walk(expected[i], actual[i], at)) return d;
    }
    // Expected [1,2] against actual [1,2,5] reports index 2.
    if (actual.size() > expected.size()) {
      const size_t i = expected.size();
      return StateDifference{Join(path, std::to_string(i)), kMissing, actual[i].dump()};
    }
    return std::nullopt;
  }
  // Values of different kinds, such as an object against an array, also end here and are reported
  // whole.
  if (SameLeaf(expected, actual)) return std::nullopt;
  return StateDifference{path.empty() ? "(the whole state)" : path, expected.dump(), actual.dump()};
}

}  // namespace

std::optional<StateDifference> StateDifference::First(const Json& expected, const Json& actual) {
  return Walk(expected, actual, "");
}

}  // namespace app
