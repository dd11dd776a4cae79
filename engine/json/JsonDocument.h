#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonNode.h"

namespace engine {

// One parsed data text. Parsing keeps object members in file order and
// refuses what an author would not mean: broken syntax (reported with line and
// column) and a key given twice in the same object (reported with its path).
// A document is cheap to copy; its nodes keep the tree alive on their own.
class JsonDocument {
 public:
  // Objects and arrays nested deeper than this are refused (the data files
  // need a handful of levels).
  static constexpr std::size_t kMaxDepth = 256;

  // An empty document: its root is absent.
  JsonDocument() = default;

  // Throws a JsonError naming sourceName and, for broken syntax, the line and
  // column: "JSON/generalData: line 3, column 17: syntax error ..."; for a
  // number too large to hold and for nesting past kMaxDepth, the key path.
  static JsonDocument Parse(std::string_view text, std::string sourceName);
  // The same without throwing: nothing, and the message in error.
  static std::optional<JsonDocument> TryParse(std::string_view text, std::string sourceName, std::string& error);

  bool loaded() const { return root_.exists(); }
  const JsonNode& root() const { return root_; }
  const std::string& source() const { return root_.source(); }
  JsonNode operator[](std::string_view key) const { return root_[key]; }

 private:
  explicit JsonDocument(JsonNode root) : root_(std::move(root)) {}
  JsonNode root_;
};

}  // namespace engine
