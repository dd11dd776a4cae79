#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/json/JsonError.h"

namespace engine {

// One place in a parsed data text, read by key and index with typed reads.
// A node keeps its document alive and knows its key path from the root
// ("Gameplay.PlayerTowerStats.maxHealth", "ItemsToDrop[2]"), so every error
// names the file and the key. Looking up a key or index that is not there
// gives an absent node that still carries the path: it reads as nothing with
// the Try* forms and Count(), and the As* forms throw a JsonError for it.
// Copying a node copies a shared pointer, a pointer and the path text.
class JsonNode {
 public:
  // An absent node that belongs to no document.
  JsonNode() = default;

  bool exists() const { return value_ != nullptr; }
  bool IsObject() const;
  bool IsArray() const;
  bool IsNumber() const;
  bool IsString() const;
  bool IsBool() const;
  bool IsNull() const;

  // "Gameplay.StartFood", "ItemsToDrop[2]"; empty for the root.
  const std::string& path() const { return path_; }
  // The name the document was parsed under ("JSON/generalData").
  const std::string& source() const;

  // The member under key of an object; absent when this is not an object or
  // has no such member. Chained lookups on temporaries reuse the path text.
  JsonNode operator[](std::string_view key) const&;
  JsonNode operator[](std::string_view key) &&;
  // The element at index of an array; absent when out of range or not an array.
  JsonNode operator[](std::size_t index) const&;
  JsonNode operator[](std::size_t index) &&;
  bool Has(std::string_view key) const;

  // Members of an object or elements of an array; 0 for anything else.
  std::size_t Count() const;
  // Enumerations throw a JsonError when the node is not of the kind asked for.
  std::vector<std::string> Keys() const;      // object keys, in file order
  std::vector<JsonNode> Values() const;       // object members, in file order
  std::vector<JsonNode> Elements() const;     // array elements, in order

  // A JSON number that is a whole number within 32-bit signed range (3.0 is
  // fine; 3.5 and 1e12 are errors, never truncated or wrapped).
  std::int32_t AsInt() const;
  // Any JSON number within float range.
  float AsFloat() const;
  std::string AsString() const;
  bool AsBool() const;

  // The same reads without throwing: nothing for an absent node or a value
  // the matching As* form would refuse.
  std::optional<std::int32_t> TryInt() const;
  std::optional<float> TryFloat() const;
  std::optional<std::string> TryString() const;
  std::optional<bool> TryBool() const;

  // True for a text value equal to literal; false for anything else.
  bool TextEquals(std::string_view literal) const;

  // The index of this text value among names (exact spelling and case). Throws
  // a JsonError that lists the allowed names when it is none of them.
  std::size_t AsEnumIndex(std::span<const std::string_view> names) const;
  std::size_t AsEnumIndex(std::initializer_list<std::string_view> names) const {
    return AsEnumIndex(std::span<const std::string_view>(names.begin(), names.size()));
  }
  // An enum whose values are the positions of its member names.
  template <class E, std::size_t N>
  E AsEnum(const std::array<std::string_view, N>& names) const {
    return static_cast<E>(AsEnumIndex(std::span<const std::string_view>(names)));
  }
  // An enum given as (member name, value) pairs, for values that are not positions.
  template <class E, std::size_t N>
  E AsEnum(const std::array<std::pair<std::string_view, E>, N>& table) const {
    std::array<std::string_view, N> names;
    for (std::size_t i = 0; i < N; ++i) names[i] = table[i].first;
    return table[AsEnumIndex(std::span<const std::string_view>(names))].second;
  }

  // The underlying value for the rare reader that needs more; null when absent.
  const nlohmann::ordered_json* raw() const { return value_; }

 private:
  friend class JsonDocument;
  struct Tree;  // the document's value and source name, shared by its nodes
  JsonNode(std::shared_ptr<const Tree> tree, const nlohmann::ordered_json* value, std::string path)
      : tree_(std::move(tree)), value_(value), path_(std::move(path)) {}
  // The root node of a freshly parsed document, which it takes over.
  static JsonNode AdoptRoot(nlohmann::ordered_json&& value, std::string source);

  const nlohmann::ordered_json* Member(std::string_view key) const;
  const nlohmann::ordered_json* Element(std::size_t index) const;
  [[noreturn]] void Fail(std::string_view expected) const;

  std::shared_ptr<const Tree> tree_;
  const nlohmann::ordered_json* value_ = nullptr;
  std::string path_;
};

}  // namespace engine
