/*
 * Runs real system programs through ProcessLauncher to check the two ways of starting one. Run()
 * waits and returns the exit code, while SpawnDetached() returns a pid at once and leaves the
 * ended child for ReapFinished() to collect. The tests also make sure that this collecting does
 * not disturb a Run() on another thread.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/ProcessLauncher.h"

namespace {

using engine::ProcessLauncher;
using namespace std::chrono_literals;

struct RunCase {
  std::vector<std::string> argv;
  int exitCode;
};

TEST(ProcessLauncher, RunGivesTheProgramsExitCodeOrMinusOne) {
  const RunCase cases[] = {
      {{"true"}, 0},
      {{"false"}, 1},
      {{"timeout", "0.01", "sleep", "5"}, 124},
      {{"mergekeep-no-such-program"}, -1},
      {{}, -1},
  };
  for (const RunCase& c : cases) {
    EXPECT_EQ(ProcessLauncher::Run(c.argv), c.exitCode) << (c.argv.empty() ? "(nothing)" : c.argv[0]);
  }
}

// Collecting the finished detached helpers while another thread waits for a
// program it runs leaves that program's exit code to the thread.
TEST(ProcessLauncher, ReapingNeverTakesTheChildAnotherThreadWaitsFor) {
  int code = 0;
  std::thread runner([&] { code = ProcessLauncher::Run({"timeout", "0.3", "sleep", "5"}); });
  // Reaping goes on for 600 ms while the program ends after about 300 ms, so its end falls inside
  // the loop. If reaping took that child, Run() could not report 124, the code timeout gives when
  // time runs out.
  const auto end = std::chrono::steady_clock::now() + 600ms;
  while (std::chrono::steady_clock::now() < end) ProcessLauncher::ReapFinished();
  runner.join();
  EXPECT_EQ(code, 124);
}

TEST(ProcessLauncher, AFinishedDetachedChildIsCollected) {
  const pid_t pid = ProcessLauncher::SpawnDetached({"true"});
  ASSERT_GT(pid, 0);
  bool gone = false;
  for (int i = 0; i < 6000 && !gone; ++i) {
    ProcessLauncher::ReapFinished();
    // Signal 0 sends nothing and only asks whether the pid exists. A zombie still counts as
    // existing, so ESRCH appears only once the child has been collected.
    gone = kill(pid, 0) != 0 && errno == ESRCH;
    if (!gone) std::this_thread::sleep_for(10ms);
  }
  EXPECT_TRUE(gone) << "a zombie stays until it is collected";
}

}  // namespace
