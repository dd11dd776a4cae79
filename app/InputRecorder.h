#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace app {

// Writes the player's input of one session as an automation script that
// replays it (--record FILE): every tap, hold, drag, wheel step, key and
// focus change as a script line, with "frames N" for the logic steps between
// them, so a headless replay feeds the same input on the same steps. The
// script names the seed and the data folder in its comments, starts with the
// wall clock of the session's first step, and ends with "expectstate" and
// the state the session ended in, so a replay that ends anywhere else fails
// (exit 4) naming the first field that differs.
//
// The store as it was before the session is copied beside the script, as
// FILE + ".prefs.sqlite3": the replay starts from it. Every line is flushed
// as it is written, so a session that crashes still leaves its input.
//
// The runners call Step() after every logic step and Finish() when the
// session ends; the window reports the player's input, the script runner
// its own input commands as they were written.
class InputRecorder {
 public:
  struct Session {
    std::uint64_t seed = 0;
    std::string dataDir;           // empty: the packaged data files
    std::filesystem::path store;   // the store file to copy; missing: none yet
  };

  // Opens file (the message names what failed when it cannot).
  static std::unique_ptr<InputRecorder> Open(const std::string& file, const Session& session, std::string& error);
  ~InputRecorder();

  // The header's wall clock line: called once the runner's wall clock is
  // set up, before the first step.
  void Begin();
  // One logic step has run.
  void Step() { ++pendingSteps_; }
  // The step just run was taken by the last input command itself (a tap's
  // hold): its replay takes it again, so it is not written as a wait.
  void StepTakenByInput() {
    if (pendingSteps_ > 0) --pendingSteps_;
  }

  // Input on the current step. Points are logical canvas pixels.
  void Press(engine::Vector2 p);
  void Move(engine::Vector2 p);
  void Release(engine::Vector2 p);
  void Wheel(engine::Vector2 p, float steps);
  void Key(engine::Key key, bool down);
  void Focus(bool paused);
  void Clock(double seconds);
  // A script's input command, as written.
  void Line(const std::string& command);

  // The session ends: the waits still due, the check of the state it ended
  // in, and, when it ends by the quit notice (sent after this), "quit".
  // Later calls do nothing.
  void Finish(bool quit);
  bool finished() const { return finished_; }
  // False once a line could not be written (a full disk): the recording is incomplete.
  bool written() const { return writeError_.empty(); }
  const std::string& writeError() const { return writeError_; }
  const std::string& file() const { return file_; }

  // The copy of the store beside a recording.
  static std::string StoreCopyFor(const std::string& file) { return file + ".prefs.sqlite3"; }

 private:
  InputRecorder() = default;
  void Write(const std::string& line);
  void FlushSteps();

  std::string file_;
  std::ofstream out_;
  std::int64_t pendingSteps_ = 0;
  bool finished_ = false;
  std::string writeError_;
};

}  // namespace app
