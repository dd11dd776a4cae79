#pragma once

#include "engine/platform/ProgramRunner.h"

namespace engine {

// Starts real programs through ProcessLauncher (never through a shell).
class SystemProgramRunner : public ProgramRunner {
 public:
  int Run(const std::vector<std::string>& argv) override;
  pid_t SpawnDetached(const std::vector<std::string>& argv) override;
};

}  // namespace engine
