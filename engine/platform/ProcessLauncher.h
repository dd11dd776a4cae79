#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace engine {

// Starts programs from an argument vector, never through a shell, so no
// argument (a chest's text, a path) can change what runs. The program is
// looked up on PATH unless it holds a '/'.
class ProcessLauncher {
 public:
  // Runs the program and waits for it; its exit code, or -1 when it could
  // not be started or did not exit normally. Its output is discarded.
  static int Run(const std::vector<std::string>& argv);
  // Starts the program in a session of its own, detached from the game (it
  // outlives it) with nothing on its standard streams; its pid, or -1.
  static pid_t SpawnDetached(const std::vector<std::string>& argv);
  // Collects detached children that have ended, so none lingers as a zombie;
  // never a child that Run, on any thread, is waiting for.
  static void ReapFinished();
  // A program of that name is on PATH (or the path itself is executable).
  static bool Available(const std::string& program);
};

}  // namespace engine
