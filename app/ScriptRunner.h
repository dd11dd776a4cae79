#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/ScriptCommand.h"

namespace engine {
class GameObject;
}

namespace app {

class GameApp;
class InputRecorder;

// Plays a parsed automation script against the running game. The runner
// calls Continue() before the first frame and after every frame; it runs the
// commands that act at once and stops at the first one that needs frames
// (wait, frames, tap), which FrameDone counts down. Headless the frames are
// fixed 1/60 s steps, in the window they are real frames, so a wait lasts
// real time there.
//
// A command that cannot act (no object of that name, no button on it, ...)
// stops the script with an error naming the line; a failed expect is
// reported on the error stream and the script goes on.
class ScriptRunner {
 public:
  ScriptRunner(GameApp& app, std::vector<ScriptCommand> commands, std::string fileName, std::ostream& out,
               std::ostream& err);

  // Runs commands until one needs frames or the script ends.
  void Continue();
  // The game has run one frame of realSeconds.
  void FrameDone(double realSeconds);

  // A wait is under way: the game must run frames.
  bool waiting() const { return framesLeft_ > 0 || secondsLeft_ > 0; }
  // Every command ran, the script quit, or it stopped on an error.
  bool finished() const { return next_ >= commands_.size() && !waiting(); }
  bool quit() const { return quit_; }
  // The message of the error that stopped the script, empty when none.
  const std::string& error() const { return error_; }
  int failedExpects() const { return failedExpects_; }
  // Input commands are written to recorder as they run (--record).
  void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }

 private:
  // False when the command could not act (error_ says why).
  bool Run(const ScriptCommand& cmd);
  bool Fail(const ScriptCommand& cmd, const std::string& problem);
  void Stop();
  // Objects named so, live ones in creation order, active ones first.
  std::vector<engine::GameObject*> Named(const std::string& name) const;
  bool Click(const ScriptCommand& cmd);
  bool Pointer(const ScriptCommand& cmd, bool down);
  bool Tap(const ScriptCommand& cmd);
  bool Scroll(const ScriptCommand& cmd);
  bool ShowText(const ScriptCommand& cmd);
  bool Screenshot(const ScriptCommand& cmd);
  void Expect(const ScriptCommand& cmd);
  void ExpectState(const ScriptCommand& cmd);
  bool Finger(const ScriptCommand& cmd);

  GameApp& app_;
  std::vector<ScriptCommand> commands_;
  std::string fileName_;
  std::ostream& out_;
  std::ostream& err_;
  size_t next_ = 0;
  std::int64_t framesLeft_ = 0;
  double secondsLeft_ = 0;
  std::function<void()> afterWait_;  // the release of a tap
  bool quit_ = false;
  std::string error_;
  int failedExpects_ = 0;
  InputRecorder* recorder_ = nullptr;
  bool recordedInputWaits_ = false;  // the wait under way belongs to a recorded input command
};

}  // namespace app
