#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "nlohmann/json.hpp"

namespace app {

enum class ExpectOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

// The comparison of the script's expect command. Numbers compare by value
// (an integer equals the same float), strings by their bytes; other kinds
// (booleans, null, arrays, objects) only by == and !=. A missing field
// (nullopt) fails every comparison.
class Expectation {
 public:
  static std::optional<ExpectOp> ParseOp(std::string_view text);
  static const char* OpText(ExpectOp op);
  // VAL of an expect line: a JSON literal, else the bare text as a string.
  static nlohmann::ordered_json ParseValue(std::string_view text);
  static bool Holds(const std::optional<nlohmann::ordered_json>& actual, ExpectOp op,
                    const nlohmann::ordered_json& expected);
  // A field by dotted path: object keys and array indices ("chests.0.type").
  static std::optional<nlohmann::ordered_json> Lookup(const nlohmann::ordered_json& root, std::string_view path);
};

}  // namespace app
