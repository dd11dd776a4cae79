/*
 * Evaluates a script's expect against a JSON state: a path picks the actual value, an operator and
 * a literal say what it should be. Lookup walks the path, ParseOp and ParseValue read the other
 * two parts, and Holds compares. Values are put in order first and the operator is applied to that
 * result, so all six operators agree on what equal means for numbers and strings.
 */
#include "app/Expectation.h"

#include <charconv>
#include <cmath>

namespace app {

using nlohmann::ordered_json;

std::optional<ExpectOp> Expectation::ParseOp(std::string_view t) {
  if (t == "==") return ExpectOp::Equal;
  if (t == "!=") return ExpectOp::NotEqual;
  if (t == "<") return ExpectOp::Less;
  if (t == "<=") return ExpectOp::LessEqual;
  if (t == ">") return ExpectOp::Greater;
  if (t == ">=") return ExpectOp::GreaterEqual;
  return std::nullopt;
}

const char* Expectation::OpText(ExpectOp op) {
  switch (op) {
    case ExpectOp::Equal: return "==";
    case ExpectOp::NotEqual: return "!=";
    case ExpectOp::Less: return "<";
    case ExpectOp::LessEqual: return "<=";
    case ExpectOp::Greater: return ">";
    case ExpectOp::GreaterEqual: return ">=";
  }
  return "?";
}

// Text that is not valid JSON is taken as a plain string, so Idle needs no quotes. 12 becomes a
// number and true a boolean; to get the string 12, the text must carry its own quotes.
ordered_json Expectation::ParseValue(std::string_view text) {
  ordered_json v = ordered_json::parse(text.begin(), text.end(), nullptr, false);
  if (v.is_discarded()) return ordered_json(std::string(text));
  return v;
}

namespace {

// -1, 0, 1; nullopt when the two cannot be ordered.
std::optional<int> Order(const ordered_json& a, const ordered_json& b) {
  if (a.is_number() && b.is_number()) {
    // Whole numbers compare exactly (64-bit amounts do not fit a double).
    if (a.is_number_integer() && b.is_number_integer()) {
      // 128 bits hold both the signed and the unsigned 64-bit range, so -1 compares below
      // 18446744073709551615 instead of wrapping around to equal it.
      auto wide = [](const ordered_json& v) -> __int128 {
        return v.is_number_unsigned() ? static_cast<__int128>(v.get<std::uint64_t>())
                                      : static_cast<__int128>(v.get<std::int64_t>());
      };
      const __int128 x = wide(a), y = wide(b);
      return x < y ? -1 : (x > y ? 1 : 0);
    }
    const double x = a.get<double>(), y = b.get<double>();
    if (std::isnan(x) || std::isnan(y)) return std::nullopt;
    // State floats are rounded for stable output; a literal written the same
    // way lands on the same double, the tolerance only absorbs the last bit.
    const double tolerance = 1e-9 * std::max({1.0, std::fabs(x), std::fabs(y)});
    // The tolerance grows with the larger value: 1e-9 up to 1, about 1e-6 at 1000. A difference
    // within it counts as equal, so < and > are then false.
    if (std::fabs(x - y) <= tolerance) return 0;
    return x < y ? -1 : 1;
  }
  if (a.is_string() && b.is_string()) {
    // Strings compare byte by byte, not as numbers: "10" comes before "9".
    const int c = a.get_ref<const std::string&>().compare(b.get_ref<const std::string&>());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  return std::nullopt;
}

}  // namespace

bool Expectation::Holds(const std::optional<ordered_json>& actual, ExpectOp op, const ordered_json& expected) {
  // A missing value fails every operator, even !=, so a mistyped path cannot make an expect hold.
  if (!actual) return false;
  const std::optional<int> order = Order(*actual, expected);
  if (!order) {
    // Unorderable kinds: equal only when the very same JSON value.
    if (op == ExpectOp::Equal) return *actual == expected;
    if (op == ExpectOp::NotEqual) return *actual != expected;
    return false;
  }
  switch (op) {
    case ExpectOp::Equal: return *order == 0;
    case ExpectOp::NotEqual: return *order != 0;
    case ExpectOp::Less: return *order < 0;
    case ExpectOp::LessEqual: return *order <= 0;
    case ExpectOp::Greater: return *order > 0;
    case ExpectOp::GreaterEqual: return *order >= 0;
  }
  return false;
}

// Follows a dotted path, where a part is a key in an object and an index from 0 in an array:
// "rows.1.name" takes the second row's name. A part that leads nowhere gives nullopt.
std::optional<ordered_json> Expectation::Lookup(const ordered_json& root, std::string_view path) {
  const ordered_json* node = &root;
  size_t start = 0;
  // With <= an empty path and a trailing dot still get a pass, where the empty key is refused.
  // After the last part, start is one past the size and the loop ends.
  while (start <= path.size()) {
    size_t end = path.find('.', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string key(path.substr(start, end - start));
    if (key.empty()) return std::nullopt;
    if (node->is_object()) {
      auto it = node->find(key);
      if (it == node->end()) return std::nullopt;
      node = &*it;
    } else if (node->is_array()) {
      size_t index = 0;
      auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
      // The whole part must be digits and in range, so "1x", "-1" and an index equal to the size
      // find nothing.
      if (ec != std::errc() || ptr != key.data() + key.size() || index >= node->size()) return std::nullopt;
      node = &(*node)[index];
    } else {
      return std::nullopt;
    }
    start = end + 1;
  }
  // Returns a copy, so the result stays valid when the state changes later.
  return *node;
}

}  // namespace app
