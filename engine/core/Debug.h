#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The game's debug log. A line is the bare text the caller gives; the sinks
// (stderr, the log file in the save folder, test captures) add nothing to it
// but the level where they need one.
class Debug {
 public:
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  static void SetStderrEnabled(bool enabled);
  // The terminal shows warnings and errors, each distinct line once (see
  // TerminalLog); verbose, every line as it comes.
  static void SetTerminalVerbose(bool verbose);
  // Warnings that begin with this text are routine: kept off the terminal
  // unless verbose (the log file still has them).
  static void QuietOnTerminal(std::string_view prefix);
  // Prints how often the repeated lines came (at exit).
  static void FlushTerminal();
  // Appends every line to this file from now on; an empty path closes it.
  // A file that reaches the size limit is moved to path + ".1" (replacing the
  // one there) and a new one begun, so the log never holds more than about
  // twice the limit on disk.
  static bool SetLogFile(const std::string& path);
  static constexpr long kDefaultLogFileLimit = 4L * 1024 * 1024;
  // Bytes at which the log file is rotated (tests use small ones).
  static void SetLogFileLimit(long bytes);

  // Collects every line logged while it lives (captures nest).
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<LogLine>& lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear() { lines_.clear(); }

   private:
    friend class Debug;
    std::vector<LogLine> lines_;
  };
};

}  // namespace engine
