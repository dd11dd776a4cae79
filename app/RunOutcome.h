#pragma once

#include <ostream>

#include "app/ExitCode.h"
#include "app/ScriptRunner.h"
#include "engine/platform/AppEvents.h"

namespace app {

// How a run ends, in order of weight: invalid data files, a script error
// (exit 2, or 4 for a waitfor that ran out of time), failed expects, success. Prints the message that goes with it.
struct RunOutcome {
  static int Of(const ScriptRunner* runner, std::ostream& err) {
    if (engine::AppEvents::hasInvalidData()) {
      err << "mergekeep: invalid data: " << engine::AppEvents::invalidData() << '\n';
      return kExitInvalidData;
    }
    if (runner && !runner->error().empty()) {
      err << runner->error() << '\n';
      return runner->errorExitCode();
    }
    if (runner && runner->failedExpects() > 0) {
      err << "mergekeep: " << runner->failedExpects() << " expect" << (runner->failedExpects() == 1 ? "" : "s")
          << " failed\n";
      return kExitExpectFailed;
    }
    return kExitOk;
  }
};

}  // namespace app
