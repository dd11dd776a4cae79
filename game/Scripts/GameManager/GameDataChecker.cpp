/*
 * Checks JSON nodes one value at a time and appends a readable message to a shared problem list
 * instead of stopping. The typed reads go through Try, which turns a thrown JSON error into a
 * problem, and range checks then run only on a value that was read. Range failures are written by
 * Report, so a failed check leaves one message and hands back an empty result or false. A caller
 * can thus go on to the next node and gather several problems in one pass.
 */
#include "Scripts/GameManager/GameDataChecker.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/platform/NumberText.h"

namespace GameManager {

using engine::JsonNode;

namespace {
// The shortest text that reads back as the same float ("0.1", not 0.100000001).
std::string FloatText(float value) {
  char buffer[32];
  const auto end = engine::NumberText::ToChars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}
}  // namespace

std::string GameDataChecker::Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The callers here use this only after the node was read as a number, so raw() has a value to
// dump.
std::string GameDataChecker::NumberText(const JsonNode& node) { return "the number " + node.raw()->dump(); }

void GameDataChecker::Report(const JsonNode& at, const std::string& message) {
  const std::string& source = at.source().empty() ? std::string("(no document)") : at.source();
  problems.push_back(source + ": " + (at.path().empty() ? std::string("(root)") : at.path()) + ": " + message);
}

bool GameDataChecker::Object(const JsonNode& node) {
  if (node.IsObject()) return true;
  // Keys() is called only for its error: on a node that is not an object it supplies the problem
  // text, and its result is dropped.
  Try([&] { return node.Keys(); });
  return false;
}

bool GameDataChecker::Array(const JsonNode& node) {
  if (node.IsArray()) return true;
  Try([&] { return node.Elements(); });
  return false;
}

std::optional<std::string> GameDataChecker::Text(const JsonNode& node) {
  return Try([&] { return node.AsString(); });
}

std::optional<std::int32_t> GameDataChecker::Int(const JsonNode& node, std::int32_t min, std::int32_t max) {
  auto value = Try([&] { return node.AsInt(); });
  if (value && (*value < min || *value > max)) {
    const bool noMin = min == std::numeric_limits<std::int32_t>::min();
    const bool noMax = max == std::numeric_limits<std::int32_t>::max();
    // An open end is left out of the message: min 1 with the default max reads "of at least 1",
    // while 1 and 5 read "from 1 to 5".
    const std::string range = noMax   ? "of at least " + std::to_string(min)
                              : noMin ? "of at most " + std::to_string(max)
                                      : "from " + std::to_string(min) + " to " + std::to_string(max);
    Report(node, "expected a whole number " + range + ", found " + NumberText(node));
    return std::nullopt;
  }
  return value;
}

std::optional<float> GameDataChecker::Float(const JsonNode& node, bool positive, float max) {
  auto value = Try([&] { return node.AsFloat(); });
  if (value && (positive ? *value <= 0.0f : *value < 0.0f)) {
    Report(node, std::string(positive ? "expected a number above 0" : "expected a number of at least 0") +
                     ", found " + NumberText(node));
    return std::nullopt;
  }
  if (value && *value > max) {
    Report(node, "expected a number of at most " + FloatText(max) + ", found " + NumberText(node));
    return std::nullopt;
  }
  return value;
}

std::optional<float> GameDataChecker::FloatAtLeast(const JsonNode& node, float min, const std::string& why) {
  auto value = Try([&] { return node.AsFloat(); });
  if (value && *value < min) {
    Report(node, "expected a number of at least " + FloatText(min) + " (" + why + "), found " +
                     NumberText(node));
    return std::nullopt;
  }
  return value;
}

void GameDataChecker::WholeShownFloat(const JsonNode& node, bool positive, float max) {
  auto value = Float(node, positive, max);
  // The bound is 2^31, which a float holds exactly; INT_MAX itself would round up to it. The
  // largest float that passes is 2147483520.
  if (value && *value >= 2147483648.0f) {
    Report(node, "expected a number below 2147483648 (it is shown as a whole number), found " + NumberText(node));
  }
}

std::optional<std::size_t> GameDataChecker::Numbered(const JsonNode& node, const std::string& prefix) {
  if (!Object(node)) return std::nullopt;
  const std::size_t count = node.Count();
  for (std::size_t n = 1; n <= count; ++n) {
    // With N members, finding all N expected names leaves no room for a stray one. Members X1 and
    // X3 with prefix X give count 2, so X2 is reported missing and X3 named as out of the run. An
    // empty object passes with 0.
    if (node.Has(prefix + std::to_string(n))) continue;
    std::string message = "expected the members " + prefix + "1 .. " + prefix + std::to_string(count) +
                          " without gaps, but " + prefix + std::to_string(n) + " is missing";
    auto inRun = [&](const std::string& key) {
      for (std::size_t m = 1; m <= count; ++m) {
        if (key == prefix + std::to_string(m)) return true;
      }
      return false;
    };
    for (const std::string& key : node.Keys()) {
      if (!inRun(key)) {
        message += "; " + Quoted(key) + " is out of that run and would never be read";
        break;
      }
    }
    Report(node, message);
    return std::nullopt;
  }
  return count;
}

}  // namespace GameManager
