#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

enum class LogLevel;

// What of the debug log reaches the terminal. By default only warnings and
// errors, and of those not the routine ones a player can do nothing about
// (registered by their opening words); a line met again is not printed
// again but counted, and Flush() prints each such line once more with its
// count. Verbose, every line goes out as it comes. The log file gets every
// line either way.
class TerminalLog {
 public:
  explicit TerminalLog(std::FILE* out) : _out(out) {}

  void SetVerbose(bool verbose) { _verbose = verbose; }
  bool verbose() const { return _verbose; }
  // Lines that begin with this text stay off the terminal unless verbose.
  void AddRoutine(std::string prefix);
  void Write(LogLevel level, std::string_view text);
  // The repeated lines with their counts; the counts start again.
  void Flush();

 private:
  bool IsRoutine(std::string_view text) const;
  void Print(LogLevel level, std::string_view text, long repeats);

  std::FILE* _out;
  bool _verbose = false;
  std::vector<std::string> _routine;
  struct Seen {
    LogLevel level;
    long repeats = 0;
  };
  std::unordered_map<std::string, Seen> _seen;
  // In the order the lines were first met, for a stable summary.
  std::vector<std::string> _order;
};

}  // namespace engine
