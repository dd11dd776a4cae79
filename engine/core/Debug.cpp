#include "engine/core/Debug.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
bool gStderr = true;
std::FILE* gFile = nullptr;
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
}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

void Debug::Write(LogLevel level, std::string_view text) {
  for (Capture* c : Captures()) c->lines_.push_back({level, std::string(text)});
  if (gStderr) {
    if (level == LogLevel::Info) {
      std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    } else {
      std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
  }
  if (gFile) {
    std::fprintf(gFile, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    std::fflush(gFile);
  }
}

void Debug::SetStderrEnabled(bool enabled) { gStderr = enabled; }

bool Debug::SetLogFile(const std::string& path) {
  if (gFile) {
    std::fclose(gFile);
    gFile = nullptr;
  }
  if (path.empty()) return true;
  gFile = std::fopen(path.c_str(), "a");
  return gFile != nullptr;
}

Debug::Capture::Capture() { Captures().push_back(this); }
Debug::Capture::~Capture() { std::erase(Captures(), this); }

bool Debug::Capture::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}
bool Debug::Capture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.level == level && l.text == text; });
}

}  // namespace engine
