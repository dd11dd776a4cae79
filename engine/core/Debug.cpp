/*
 * Sends each logged line to up to three places: the live captures, the terminal and the log file.
 * Write is the single path that Log, LogWarning and LogError go through. The file's byte count is
 * kept beside its handle and checked after every write, and OpenLogFile does both the first
 * opening and the rotation. The state is global and unlocked, so callers must not log from several
 * threads at once.
 */
#include "engine/core/Debug.h"

#include "engine/core/TerminalLog.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/PlainFile.h"

namespace engine {

namespace {
bool gStderr = true;
std::FILE* gFile = nullptr;
std::string gFilePath;
long gFileBytes = 0;
long gFileLimit = Debug::kDefaultLogFileLimit;

// Moves a full log aside as its one previous file and starts a new one. When
// the previous file cannot be replaced (a directory in its place), the full
// log starts over instead: it never grows past its limit.
void OpenLogFile(bool rotate) {
  // Closed before the rename, so the handle never goes on writing to the file that was moved
  // aside.
  if (gFile) std::fclose(gFile);
  gFile = nullptr;
  const bool rotated = rotate && std::rename(gFilePath.c_str(), (gFilePath + ".1").c_str()) == 0;
  std::string why;
  gFile = PlainFile::OpenForAppend(gFilePath, rotate && !rotated, why);
  if (!gFile && gStderr) std::fprintf(stderr, "mergekeep: no log is written: %s\n", why.c_str());
  gFileBytes = 0;
  // Counts what the file already holds, so bytes from earlier runs count toward the limit.
  if (gFile && std::fseek(gFile, 0, SEEK_END) == 0) gFileBytes = std::ftell(gFile);
}
// Built on first use, so a capture or log call made during static initialization finds it ready.
std::vector<Debug::Capture*>& Captures() {
  static std::vector<Debug::Capture*> captures;
  return captures;
}
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}
TerminalLog& Terminal() {
  static TerminalLog terminal(stderr);
  return terminal;
}
}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

void Debug::Write(LogLevel level, std::string_view text) {
  for (Capture* c : Captures()) c->lines_.push_back({level, std::string(text)});
  if (gStderr) Terminal().Write(level, text);
  if (gFile) {
    const int written =
        std::fprintf(gFile, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    // Flushed line by line, so the last lines before a crash have already left the process's
    // buffer.
    std::fflush(gFile);
    if (written > 0) gFileBytes += written;
    // Checked after the write, so a file can pass the limit by part of a line. With a limit of 100
    // and 95 bytes written, "[info] hi" and its newline add 10, and the file rotates at 105.
    if (gFileBytes >= gFileLimit) OpenLogFile(true);
  }
}

void Debug::SetStderrEnabled(bool enabled) { gStderr = enabled; }
void Debug::SetTerminalVerbose(bool verbose) { Terminal().SetVerbose(verbose); }
void Debug::QuietOnTerminal(std::string_view prefix) { Terminal().AddRoutine(std::string(prefix)); }
void Debug::FlushTerminal() {
  if (gStderr) Terminal().Flush();
}

bool Debug::SetLogFile(const std::string& path) {
  if (gFile) {
    std::fclose(gFile);
    gFile = nullptr;
  }
  gFilePath = path;
  if (path.empty()) return true;
  OpenLogFile(false);
  // A log left full by the last run starts this one afresh.
  if (gFile && gFileBytes >= gFileLimit) OpenLogFile(true);
  return gFile != nullptr;
}

// Zero or less restores the default. A lower limit takes effect at the next write or SetLogFile,
// not here.
void Debug::SetLogFileLimit(long bytes) { gFileLimit = bytes > 0 ? bytes : kDefaultLogFileLimit; }

Debug::Capture::Capture() { Captures().push_back(this); }
Debug::Capture::~Capture() { std::erase(Captures(), this); }

// Matches a whole line exactly, not a part of one.
bool Debug::Capture::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}
bool Debug::Capture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.level == level && l.text == text; });
}

}  // namespace engine
