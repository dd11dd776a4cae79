/*
 * Reads values out of a parsed JSON tree and checks each one before handing it over as a C++ type.
 * AdoptRoot moves the tree to the heap; lookups then make nodes that share ownership of it and
 * point straight at a value inside, or at nothing when the key or index is missing. The As* and
 * Try* forms run the same checks, so they accept the same values and differ only in how they
 * refuse. Refusals of the throwing reads end in Fail, which builds the message from the source,
 * the path and the value found.
 */
#include "engine/json/JsonNode.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// Nodes hold raw pointers into value, so it must not be changed or moved once AdoptRoot has filled
// it; they share it as const for that reason.
struct JsonNode::Tree {
  Json value;
  std::string source;
};

namespace {

// Counted in bytes of the quoted and escaped text, both quotes included.
constexpr std::size_t kMaxShownText = 48;

// The root has an empty path, so the first key gets no dot: "Gameplay", then "Gameplay.StartFood".
void AppendKey(std::string& path, std::string_view key) {
  if (!path.empty()) path += '.';
  path += key;
}

void AppendIndex(std::string& path, std::size_t index) {
  path += '[';
  path += std::to_string(index);
  path += ']';
}

// What a read found, for error messages: the value itself when it is short.
std::string Describe(const Json* v) {
  // A missing value is a null pointer, which is not the same as a JSON null that is present in the
  // text.
  if (v == nullptr) return "nothing (no such key or index)";
  switch (v->type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return v->get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "the number " + v->dump();
    case Json::value_t::string: {
      // By default dump throws on invalid UTF-8, which would hide the error being described;
      // replace substitutes a marker character instead.
      std::string text = v->dump(-1, ' ', false, Json::error_handler_t::replace);
      if (text.size() > kMaxShownText) {
        // Leaves room for the three dots and the closing quote: 44 bytes kept plus 4 added make
        // 48.
        std::size_t cut = kMaxShownText - 4;
        // Never cut a multi-byte character in two.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text = text.substr(0, cut) + "...\"";
      }
      return "the text " + text;
    }
    case Json::value_t::object:
      return "an object of " + std::to_string(v->size()) + " members";
    case Json::value_t::array:
      return "an array of " + std::to_string(v->size()) + " elements";
    default:
      return "a value of another kind";
  }
}

enum class IntCheck { Ok, NotNumber, NotWhole, OutOfRange };

// Writes out only when the result is Ok. An absent value counts as NotNumber.
IntCheck CheckInt(const Json* v, std::int32_t& out) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  if (v == nullptr) return IntCheck::NotNumber;
  switch (v->type()) {
    case Json::value_t::number_integer: {
      // Read at 64 bits first, so that a value outside the 32-bit range is seen before it is
      // narrowed.
      const auto i = v->get<std::int64_t>();
      if (i < kMin || i > kMax) return IntCheck::OutOfRange;
      out = static_cast<std::int32_t>(i);
      return IntCheck::Ok;
    }
    case Json::value_t::number_unsigned: {
      const auto u = v->get<std::uint64_t>();
      // Only the upper limit matters here: 2147483647 passes and 2147483648 is OutOfRange.
      if (u > static_cast<std::uint64_t>(kMax)) return IntCheck::OutOfRange;
      out = static_cast<std::int32_t>(u);
      return IntCheck::Ok;
    }
    case Json::value_t::number_float: {
      const double d = v->get<double>();
      // 3.0 passes and 3.5 is NotWhole; 1e12 is whole and falls to the range test below. Infinity
      // equals its own trunc, so it needs the separate isfinite test.
      if (!std::isfinite(d) || std::trunc(d) != d) return IntCheck::NotWhole;
      // A double holds both limits exactly, and converting a double outside them to an integer
      // would be undefined, so this must come before the cast.
      if (d < static_cast<double>(kMin) || d > static_cast<double>(kMax)) return IntCheck::OutOfRange;
      out = static_cast<std::int32_t>(d);
      return IntCheck::Ok;
    }
    default:
      return IntCheck::NotNumber;
  }
}

// The range is tested on the double because narrowing one beyond float range is undefined. 1e39 is
// refused, while mere loss of precision is accepted: 16777217 becomes 16777216.
bool CheckFloat(const Json* v, float& out) {
  if (v == nullptr || !v->is_number()) return false;
  const double d = v->get<double>();
  if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}

std::string AllowedNames(std::span<const std::string_view> names) {
  std::string list = "one of";
  for (std::size_t i = 0; i < names.size(); ++i) {
    list += i == 0 ? " \"" : ", \"";
    list += names[i];
    list += '"';
  }
  if (names.empty()) list += " no names at all";
  return list;
}

}  // namespace

JsonNode JsonNode::AdoptRoot(Json&& value, std::string source) {
  auto tree = std::make_shared<Tree>();
  tree->value = std::move(value);
  tree->source = std::move(source);
  // Taken before the call: its arguments have no fixed order, and tree could already be moved from
  // when its value's address is read.
  const Json* root = &tree->value;
  return JsonNode(std::move(tree), root, {});
}

const std::string& JsonNode::source() const {
  // The function returns a reference, so a node without a document needs a string that outlives
  // the call.
  static const std::string none;
  return tree_ ? tree_->source : none;
}

bool JsonNode::IsObject() const { return value_ && value_->is_object(); }
bool JsonNode::IsArray() const { return value_ && value_->is_array(); }
bool JsonNode::IsNumber() const { return value_ && value_->is_number(); }
bool JsonNode::IsString() const { return value_ && value_->is_string(); }
bool JsonNode::IsBool() const { return value_ && value_->is_boolean(); }
bool JsonNode::IsNull() const { return value_ && value_->is_null(); }

const Json* JsonNode::Member(std::string_view key) const {
  if (!IsObject()) return nullptr;
  auto it = value_->find(key);
  return it == value_->end() ? nullptr : &*it;
}

const Json* JsonNode::Element(std::size_t index) const {
  // The library does not check the index of a const array, so an index past the end must be
  // stopped here.
  if (!IsArray() || index >= value_->size()) return nullptr;
  return &(*value_)[index];
}

JsonNode JsonNode::operator[](std::string_view key) const& {
  std::string path = path_;
  AppendKey(path, key);
  return JsonNode(tree_, Member(key), std::move(path));
}

// For a temporary: the node is turned into its own child, which saves copying the path and the
// shared pointer. The explicit move is needed because *this is an lvalue and would otherwise be
// copied.
JsonNode JsonNode::operator[](std::string_view key) && {
  value_ = Member(key);
  AppendKey(path_, key);
  return std::move(*this);
}

JsonNode JsonNode::operator[](std::size_t index) const& {
  std::string path = path_;
  AppendIndex(path, index);
  return JsonNode(tree_, Element(index), std::move(path));
}

JsonNode JsonNode::operator[](std::size_t index) && {
  value_ = Element(index);
  AppendIndex(path_, index);
  return std::move(*this);
}

// A member whose value is null still counts as present.
bool JsonNode::Has(std::string_view key) const { return Member(key) != nullptr; }

// The library's size() gives 1 for a number or a text, so the kind is tested first.
std::size_t JsonNode::Count() const { return IsObject() || IsArray() ? value_->size() : 0; }

std::vector<std::string> JsonNode::Keys() const {
  if (!IsObject()) Fail("an object");
  std::vector<std::string> keys;
  keys.reserve(value_->size());
  for (const auto& item : value_->items()) keys.push_back(item.key());
  return keys;
}

std::vector<JsonNode> JsonNode::Values() const {
  if (!IsObject()) Fail("an object");
  std::vector<JsonNode> out;
  out.reserve(value_->size());
  for (const auto& item : value_->items()) {
    std::string path = path_;
    AppendKey(path, item.key());
    // item.value() refers to the member inside the tree, so its address stays good after the loop.
    out.push_back(JsonNode(tree_, &item.value(), std::move(path)));
  }
  return out;
}

std::vector<JsonNode> JsonNode::Elements() const {
  if (!IsArray()) Fail("an array");
  std::vector<JsonNode> out;
  out.reserve(value_->size());
  for (std::size_t i = 0; i < value_->size(); ++i) {
    std::string path = path_;
    AppendIndex(path, i);
    out.push_back(JsonNode(tree_, &(*value_)[i], std::move(path)));
  }
  return out;
}

std::int32_t JsonNode::AsInt() const {
  std::int32_t out = 0;
  switch (CheckInt(value_, out)) {
    case IntCheck::Ok:
      return out;
    case IntCheck::NotNumber:
      // Fail never returns, so no case runs on into the next.
      Fail("a whole number");
    case IntCheck::NotWhole:
      Fail("a whole number (no fraction)");
    case IntCheck::OutOfRange:
      Fail("a whole number from -2147483648 to 2147483647");
  }
  Fail("a whole number");
}

float JsonNode::AsFloat() const {
  float out = 0;
  if (!CheckFloat(value_, out)) Fail(IsNumber() ? "a number within float range" : "a number");
  return out;
}

std::string JsonNode::AsString() const {
  if (!IsString()) Fail("a text");
  return value_->get_ref<const std::string&>();
}

bool JsonNode::AsBool() const {
  if (!IsBool()) Fail("true or false");
  return value_->get<bool>();
}

std::optional<std::int32_t> JsonNode::TryInt() const {
  std::int32_t out = 0;
  if (CheckInt(value_, out) != IntCheck::Ok) return std::nullopt;
  return out;
}

std::optional<float> JsonNode::TryFloat() const {
  float out = 0;
  if (!CheckFloat(value_, out)) return std::nullopt;
  return out;
}

std::optional<std::string> JsonNode::TryString() const {
  if (!IsString()) return std::nullopt;
  return value_->get_ref<const std::string&>();
}

std::optional<bool> JsonNode::TryBool() const {
  if (!IsBool()) return std::nullopt;
  return value_->get<bool>();
}

bool JsonNode::TextEquals(std::string_view literal) const {
  return IsString() && value_->get_ref<const std::string&>() == literal;
}

// If names holds a duplicate, the first index wins. An absent node or a value that is not a text
// ends in the same error as an unknown name.
std::size_t JsonNode::AsEnumIndex(std::span<const std::string_view> names) const {
  if (IsString()) {
    const std::string& text = value_->get_ref<const std::string&>();
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] == text) return i;
    }
  }
  Fail(AllowedNames(names));
}

// A fraction read by AsInt gives, for example, "JSON/generalData: Gameplay.StartFood: expected a
// whole number (no fraction), found the number 3.5".
void JsonNode::Fail(std::string_view expected) const {
  std::string message = source().empty() ? std::string("(no document)") : source();
  message += ": ";
  message += path_.empty() ? std::string("(root)") : path_;
  message += ": expected ";
  message += expected;
  message += ", found ";
  message += Describe(value_);
  throw JsonError(message);
}

}  // namespace engine
