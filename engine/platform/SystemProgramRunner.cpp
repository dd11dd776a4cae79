/*
 * Forwards both calls unchanged to ProcessLauncher and hands back its results; the runner keeps no
 * state of its own.
 */
#include "engine/platform/SystemProgramRunner.h"

#include "engine/platform/ProcessLauncher.h"

namespace engine {

int SystemProgramRunner::Run(const std::vector<std::string>& argv) { return ProcessLauncher::Run(argv); }

pid_t SystemProgramRunner::SpawnDetached(const std::vector<std::string>& argv) {
  return ProcessLauncher::SpawnDetached(argv);
}

}  // namespace engine
