#pragma once

#include <string>

#include "engine/core/Event.h"

namespace engine {

// The application's notices as the platform gives them: pause (the window
// lost focus or was minimised, or the script's pause) and quit (the window
// closes, or the script's quit). The runner raises them; components hear them
// through OnApplicationPause / OnApplicationQuit, other code through the events.
//
// Invalid data files are reported here too: the game calls ReportInvalidData
// when a data file cannot be used, and the runner ends the run with the data
// error exit code, naming the file and the key.
class AppEvents {
 public:
  static inline Event<bool> onPause;
  static inline Event<> onQuit;

  // Raises onPause and sends OnApplicationPause to the current scene. A notice
  // that repeats the present state is dropped, so handlers see changes only.
  static void NotifyPause(bool paused);
  static bool paused() { return paused_; }
  // Raises onQuit and sends OnApplicationQuit to the current scene, once.
  static void NotifyQuit();
  static bool quitting() { return quitting_; }

  // The first report wins; later ones are logged but do not replace it.
  static void ReportInvalidData(const std::string& file, const std::string& key, const std::string& problem);
  static bool hasInvalidData() { return !invalidData_.empty(); }
  // "<file>: <key>: <problem>", empty while nothing was reported.
  static const std::string& invalidData() { return invalidData_; }

  // Back to launch (a new run in the same process, tests): clears the flags
  // and every subscriber.
  static void Reset();

 private:
  static inline bool paused_ = false;
  static inline bool quitting_ = false;
  static inline std::string invalidData_;
};

}  // namespace engine
