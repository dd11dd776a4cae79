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

// Follows the parse to report a key given twice in one object with its path
// (the plain parser would keep the last value silently), and to refuse
// nesting deeper than any data file needs before it can exhaust the stack.
// Its state lives outside the callback, which the parser copies, so a parse
// that fails can still tell where it was.
class ParseWatch {
 public:
  struct State {
    struct Frame {
      bool array;
      std::unordered_set<std::string> keys;
      std::string key;
      std::size_t count;  // elements begun so far, for arrays
    };
    std::vector<Frame> frames;
    bool valuePending = false;  // a key was read and its value has not been

    // The key path of the value being read: the last key, or the next index.
    std::string Path(bool pending) const {
      std::string path;
      for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        const bool last = i + 1 == frames.size();
        if (f.array) {
          const std::size_t index = last && pending ? f.count : f.count - 1;
          path += '[' + std::to_string(index) + ']';
        } else if (!last || !pending || valuePending) {
          if (!path.empty()) path += '.';
          path += f.key;
        }
      }
      return path;
    }
  };

  ParseWatch(const std::string& source, State& state) : source_(&source), state_(&state) {}

  bool operator()(int /*depth*/, Json::parse_event_t event, Json& parsed) {
    using Event = Json::parse_event_t;
    std::vector<State::Frame>& frames = state_->frames;
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        CountElement();
        if (frames.size() >= JsonDocument::kMaxDepth) {
          throw JsonError(*source_ + ": " + state_->Path(false) + ": nested deeper than " +
                          std::to_string(JsonDocument::kMaxDepth) + " levels");
        }
        state_->valuePending = false;
        frames.push_back(State::Frame{event == Event::array_start, {}, {}, 0});
        break;
      case Event::value:
        CountElement();
        state_->valuePending = false;
        break;
      case Event::object_end:
      case Event::array_end:
        if (!frames.empty()) frames.pop_back();
        break;
      case Event::key: {
        State::Frame& top = frames.back();
        top.key = parsed.get<std::string>();
        state_->valuePending = true;
        if (!top.keys.insert(top.key).second) {
          throw JsonError(*source_ + ": " + state_->Path(false) + ": the key is given twice in the same object");
        }
        break;
      }
    }
    return true;
  }

 private:
  void CountElement() {
    if (!state_->frames.empty() && state_->frames.back().array) ++state_->frames.back().count;
  }

  const std::string* source_;
  State* state_;
};

// The number text the parser quotes in its message ("... parsing '1e400'"),
// shortened when it is long.
std::string QuotedNumber(std::string_view what) {
  const auto open = what.find('\'');
  const auto close = open == std::string_view::npos ? open : what.find('\'', open + 1);
  if (close == std::string_view::npos) return "a number";
  std::string number(what.substr(open + 1, close - open - 1));
  if (number.size() > 40) number = number.substr(0, 20) + "... (" + std::to_string(number.size()) + " digits)";
  return "the number " + number;
}

}  // namespace

JsonDocument JsonDocument::Parse(std::string_view text, std::string sourceName) {
  Json value;
  ParseWatch::State state;
  try {
    value = Json::parse(text.begin(), text.end(), ParseWatch(sourceName, state));
  } catch (const nlohmann::json::parse_error& e) {
    const std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
    throw JsonError(sourceName + ": " + Position(text, offset) + ": " + Explanation(e));
  } catch (const nlohmann::json::out_of_range& e) {
    // A number beyond what any reader could hold (1e400, thousands of digits).
    const std::string path = state.Path(true);
    throw JsonError(sourceName + ": " + (path.empty() ? std::string("(root)") : path) + ": " +
                    QuotedNumber(e.what()) + " is too large for any number the game reads");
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
