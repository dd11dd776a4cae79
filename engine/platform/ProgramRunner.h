#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace engine {

// What starts programs for a part of the game, so that part can be driven by
// a stand-in that records the argument vectors instead of running them.
class ProgramRunner {
 public:
  virtual ~ProgramRunner() = default;
  // Runs the program and waits for it; its exit code, or -1 when it could not run.
  virtual int Run(const std::vector<std::string>& argv) = 0;
  // Starts the program detached from the game; its pid, or -1.
  virtual pid_t SpawnDetached(const std::vector<std::string>& argv) = 0;
};

}  // namespace engine
