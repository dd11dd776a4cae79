#include "engine/platform/ProcessLauncher.h"

namespace engine {

// A page starts no programs.
int ProcessLauncher::Run(const std::vector<std::string>&) { return -1; }

pid_t ProcessLauncher::SpawnDetached(const std::vector<std::string>&) { return -1; }

void ProcessLauncher::ReapFinished() {}

bool ProcessLauncher::Available(const std::string&) { return false; }

}  // namespace engine
