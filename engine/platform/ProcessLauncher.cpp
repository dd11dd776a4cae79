/*
 * Starts child processes with posix_spawnp and collects their exit. Run and SpawnDetached both go
 * through Spawn; Run then blocks on its own pid, while SpawnDetached records the pid in a
 * mutex-guarded list that ReapFinished polls without blocking.
 */
#include "engine/platform/ProcessLauncher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string_view>

extern char** environ;

namespace engine {

namespace {
std::mutex& DetachedMutex() {
  static std::mutex mutex;
  return mutex;
}
// Detached children not yet reaped.
std::vector<pid_t>& Detached() {
  static std::vector<pid_t> pids;
  return pids;
}

// The pointers refer into argv's strings, so argv must outlive the result and stay unchanged; the
// closing null marks the end for posix_spawnp.
std::vector<char*> Pointers(const std::vector<std::string>& argv) {
  std::vector<char*> out;
  out.reserve(argv.size() + 1);
  for (const std::string& a : argv) out.push_back(const_cast<char*>(a.c_str()));
  out.push_back(nullptr);
  return out;
}

pid_t Spawn(const std::vector<std::string>& argv, bool detached) {
  if (argv.empty()) return -1;
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // Descriptors 0 to 2 are opened in the child: input reads as empty and output is dropped.
  for (int fd = 0; fd <= 2; ++fd) {
    posix_spawn_file_actions_addopen(&files, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  }
  // Nothing else the game holds open (its log, its store, the display) goes along.
  posix_spawn_file_actions_addclosefrom_np(&files, 3);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  if (detached) posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  std::vector<char*> args = Pointers(argv);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], &files, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&files);
  // posix_spawnp returns an error number rather than setting errno, so only 0 means that pid is
  // valid.
  return rc == 0 ? pid : -1;
}
}  // namespace

int ProcessLauncher::Run(const std::vector<std::string>& argv) {
  const pid_t pid = Spawn(argv, false);
  if (pid < 0) return -1;
  int status = 0;
  // A signal can interrupt the wait, so EINTR tries again; another error gives up.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // An exit code of 3 gives 3; death by a signal gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

pid_t ProcessLauncher::SpawnDetached(const std::vector<std::string>& argv) {
  const pid_t pid = Spawn(argv, true);
  if (pid > 0) {
    std::lock_guard lock(DetachedMutex());
    Detached().push_back(pid);
  }
  return pid;
}

// Only the detached children: a program another thread runs and waits for
// keeps its exit status for that thread.
void ProcessLauncher::ReapFinished() {
  std::lock_guard lock(DetachedMutex());
  std::vector<pid_t>& pids = Detached();
  pids.erase(std::remove_if(pids.begin(), pids.end(),
                            [](pid_t pid) {
                              const pid_t r = waitpid(pid, nullptr, WNOHANG);
                              // A result of 0 means the child still runs, so its pid stays listed.
                              // ECHILD means there is no such child left to wait for, so that
                              // entry goes too.
                              return r == pid || (r < 0 && errno == ECHILD);
                            }),
             pids.end());
}

bool ProcessLauncher::Available(const std::string& program) {
  if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/bin:/bin";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    // With "/a:/b" the first pass takes /a and leaves /b; on the second, colon is npos, so substr
    // takes all that is left and the break below ends the search.
    const std::string_view dir = rest.substr(0, colon);
    if (!dir.empty() && access((std::string(dir) + "/" + program).c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
}

}  // namespace engine
