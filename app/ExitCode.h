#pragma once

namespace app {

// What the mergekeep process returns.
enum ExitCode : int {
  kExitOk = 0,
  kExitFailure = 1,      // the platform let the run down: no window, a screenshot not written
  kExitUsage = 2,        // a bad option, or a script that cannot be read, parsed or run
  kExitInvalidData = 3,  // a data file the game cannot use (the message names the file and the key)
  kExitExpectFailed = 4, // at least one expect of the script did not hold
};

}  // namespace app
