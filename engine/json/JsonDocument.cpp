#include "engine/json/JsonDocument.h"

#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// Line and column (both from 1, the column in characters) of a byte offset.
std::string Position(std::string_view text, std::size_t offset) {
  if (offset > text.size()) offset = text.size();
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  std::size_t column = 1;
  for (std::size_t i = lineStart; i < offset; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser's own explanation without its id and its byte-based position.
std::string Explanation(const nlohmann::json::parse_error& e) {
  std::string_view what = e.what();
  const auto at = what.find("parse error");
  if (at != std::string_view::npos) {
    const auto colon = what.find(": ", at);
    if (colon != std::string_view::npos) return std::string(what.substr(colon + 2));
  }
  return std::string(what);
}

// Follows the parse to report a key given twice in one object with its path;
// the plain parser would keep the last value silently.
class DuplicateKeyCheck {
 public:
  explicit DuplicateKeyCheck(const std::string& source) : source_(source) {}

  bool operator()(int /*depth*/, Json::parse_event_t event, Json& parsed) {
    using Event = Json::parse_event_t;
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        CountElement();
        frames_.push_back(Frame{event == Event::array_start, {}, {}, 0});
        break;
      case Event::value:
        CountElement();
        break;
      case Event::object_end:
      case Event::array_end:
        if (!frames_.empty()) frames_.pop_back();
        break;
      case Event::key: {
        Frame& top = frames_.back();
        top.key = parsed.get<std::string>();
        if (!top.keys.insert(top.key).second) {
          throw JsonError(source_ + ": " + Path() + ": the key is given twice in the same object");
        }
        break;
      }
    }
    return true;
  }

 private:
  struct Frame {
    bool array;
    std::unordered_set<std::string> keys;
    std::string key;
    std::size_t count;  // elements begun so far, for arrays
  };

  void CountElement() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
  }

  std::string Path() const {
    std::string path;
    for (const Frame& f : frames_) {
      if (f.array) {
        path += '[' + std::to_string(f.count - 1) + ']';
      } else {
        if (!path.empty()) path += '.';
        path += f.key;
      }
    }
    return path;
  }

  const std::string& source_;
  std::vector<Frame> frames_;
};

}  // namespace

JsonDocument JsonDocument::Parse(std::string_view text, std::string sourceName) {
  Json value;
  try {
    value = Json::parse(text.begin(), text.end(), DuplicateKeyCheck(sourceName));
  } catch (const nlohmann::json::parse_error& e) {
    const std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
    throw JsonError(sourceName + ": " + Position(text, offset) + ": " + Explanation(e));
  }
  return JsonDocument(JsonNode::AdoptRoot(std::move(value), std::move(sourceName)));
}

std::optional<JsonDocument> JsonDocument::TryParse(std::string_view text, std::string sourceName, std::string& error) {
  try {
    return Parse(text, std::move(sourceName));
  } catch (const JsonError& e) {
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace engine
