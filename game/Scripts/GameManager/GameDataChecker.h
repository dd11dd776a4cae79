#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonError.h"
#include "engine/json/JsonNode.h"

namespace GameManager {

// Collects the problems of the data files and offers the typed checks every
// file needs. Each check returns the value when it is fit, and nothing after
// reporting it otherwise. A problem reads "<file>: <key path>: <what>".
class GameDataChecker {
 public:
  std::vector<std::string> problems;

  void Report(const engine::JsonNode& at, const std::string& message);

  // Runs a read of the JSON layer and turns its error into a problem.
  template <class Read>
  auto Try(Read read) -> std::optional<decltype(read())> {
    try {
      return read();
    } catch (const engine::JsonError& e) {
      problems.push_back(e.what());
      return std::nullopt;
    }
  }

  bool Object(const engine::JsonNode& node);
  bool Array(const engine::JsonNode& node);
  std::optional<std::string> Text(const engine::JsonNode& node);

  // A whole number from min to max.
  std::optional<std::int32_t> Int(const engine::JsonNode& node, std::int32_t min,
                                  std::int32_t max = std::numeric_limits<std::int32_t>::max());
  // A float that is at least 0, or above 0 when positive is set, and at most max.
  std::optional<float> Float(const engine::JsonNode& node, bool positive = false,
                             float max = std::numeric_limits<float>::max());
  // A float of at least min; why says what the minimum is for.
  std::optional<float> FloatAtLeast(const engine::JsonNode& node, float min, const std::string& why);
  // A float the warriors menu also shows as a whole number, so it must fit one.
  void WholeShownFloat(const engine::JsonNode& node, bool positive = false,
                       float max = std::numeric_limits<float>::max());

  template <std::size_t N>
  std::optional<std::size_t> Enum(const engine::JsonNode& node, const std::array<std::string_view, N>& names) {
    return Try([&] { return node.AsEnumIndex(std::span<const std::string_view>(names)); });
  }

  // The members of node must be prefix + 1 .. prefix + N, N being their count.
  // Gives the count when they are; the game addresses them by name.
  std::optional<std::size_t> Numbered(const engine::JsonNode& node, const std::string& prefix);

  static std::string Quoted(std::string_view text);
  // The number as the file spells it, for messages.
  static std::string NumberText(const engine::JsonNode& node);
};

}  // namespace GameManager
