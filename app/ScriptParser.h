#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptCommand.h"

namespace app {

// Reads an automation script: one command a line, '#' at the start of a word
// begins a comment, blank lines are skipped. A word may be written in double
// quotes (JSON string syntax) to hold spaces. The whole script is checked
// before the game runs, so a typo on the last line fails at once; the message
// reads "script <file>:<line>: <problem>".
class ScriptParser {
 public:
  // Longer scripts are refused before they are read whole (a recording of
  // hours of play stays far below).
  static constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;

  struct Result {
    std::vector<ScriptCommand> commands;
    std::string error;  // empty when the script is good
    bool ok() const { return error.empty(); }
  };

  // fileName is only used in messages.
  static Result Parse(std::string_view text, const std::string& fileName);
  // Reads path ("-": the given stream, normally standard input) and parses it;
  // a directory, a file over kMaxScriptBytes or one that starts with a
  // byte-order mark gets an error that says so.
  static Result Load(const std::string& path, std::istream& standardInput);
  // How a path appears in messages ("-" reads as "stdin").
  static std::string DisplayName(const std::string& path);
};

}  // namespace app
