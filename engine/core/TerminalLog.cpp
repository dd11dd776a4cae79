/*
 * Filters log lines for the terminal: Write drops, prints or counts a line, and Flush reports the
 * counts. _seen finds a line's count by its text and _order holds the same texts in sequence, so
 * both are filled and cleared together.
 */
#include "engine/core/TerminalLog.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace engine {

namespace {
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}
}  // namespace

void TerminalLog::AddRoutine(std::string prefix) {
  if (std::find(_routine.begin(), _routine.end(), prefix) == _routine.end()) _routine.push_back(std::move(prefix));
}

bool TerminalLog::IsRoutine(std::string_view text) const {
  return std::any_of(_routine.begin(), _routine.end(),
                     [&](const std::string& prefix) { return text.substr(0, prefix.size()) == prefix; });
}

void TerminalLog::Print(LogLevel level, std::string_view text, long repeats) {
  if (!_out) return;
  // A string_view need not end in a zero byte, so the length goes along as the int that %.*s
  // requires.
  const int size = static_cast<int>(text.size());
  if (level == LogLevel::Info && repeats == 0) {
    std::fprintf(_out, "%.*s\n", size, text.data());
  } else if (repeats == 0) {
    std::fprintf(_out, "[%s] %.*s\n", LevelName(level), size, text.data());
  } else {
    std::fprintf(_out, "[%s] %.*s (%ld more times)\n", LevelName(level), size, text.data(), repeats);
  }
}

void TerminalLog::Write(LogLevel level, std::string_view text) {
  if (_verbose) {
    Print(level, text, 0);
    return;
  }
  if (level == LogLevel::Info || IsRoutine(text)) return;
  // Keyed by text alone: a repeat at another level still counts under the first level.
  auto [it, first] = _seen.try_emplace(std::string(text), Seen{level, 0});
  if (first) {
    _order.push_back(it->first);
    Print(level, text, 0);
  } else {
    ++it->second.repeats;
  }
}

void TerminalLog::Flush() {
  for (const std::string& text : _order) {
    const Seen& seen = _seen[text];
    // A line met three times has repeats 2 here; one met once prints nothing more.
    if (seen.repeats > 0) Print(seen.level, text, seen.repeats);
  }
  _seen.clear();
  _order.clear();
}

}  // namespace engine
