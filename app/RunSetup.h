#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/ScriptCommand.h"

namespace app {

class InputRecorder;

// What a runner is given once the command line and the script have been
// checked: how to build the scene, the parsed script (if any), the file for
// a final screenshot, and where printed output and messages go.
struct RunSetup {
  GameApp::SceneBuilder builder;
  std::optional<std::vector<ScriptCommand>> script;
  std::string scriptName;  // as messages show it
  std::string screenshot;  // empty: none
  std::ostream* out = nullptr;
  std::ostream* err = nullptr;
  InputRecorder* recorder = nullptr;  // --record: the session's input goes here

  // A renderer will be needed during the run: a final screenshot, or a
  // screenshot command anywhere in the script.
  bool wantsScreenshots() const {
    if (!screenshot.empty()) return true;
    if (!script) return false;
    for (const ScriptCommand& c : *script) {
      if (c.kind == ScriptCommand::Kind::Screenshot) return true;
    }
    return false;
  }
};

}  // namespace app
