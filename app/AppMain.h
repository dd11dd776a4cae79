#pragma once

#include <iosfwd>

#include "app/AppOptions.h"
#include "app/GameApp.h"

namespace app {

// The whole program behind main(): reads the command line, checks the
// script, sets up the save folder (settings store, log file), the resources,
// the clocks and the random seed, runs the window or the headless game, and
// tears it all down again, so that a test can run it more than once in one
// process. Returns the exit code (see ExitCode.h).
class AppMain {
 public:
  struct Io {
    std::ostream* out;
    std::ostream* err;
    std::istream* in;  // the script "-"
  };
  // Standard output, error and input.
  static Io StandardIo();

  static int Run(int argc, const char* const* argv, const GameApp::SceneBuilder& builder, Io io = StandardIo());
  static int Run(const AppOptions& options, const GameApp::SceneBuilder& builder, Io io = StandardIo());
  // The seed a run uses: the option's, else 1 headless (reproducible runs),
  // else a fresh random one for the player.
  static std::uint64_t SeedFor(const AppOptions& options);
};

}  // namespace app
