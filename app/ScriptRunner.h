#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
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
// (wait, frames, a tap's release, waitfor), which FrameDone counts down.
// Headless the frames are fixed 1/60 s steps, in the window they are real
// frames, so a wait lasts real time there.
//
// Every press goes through the event system at the object's centre, as a
// finger would: a blocker, popup or overlay on top takes it, and the command
// fails naming what is on top. A command that cannot act stops the script
// with an error naming the line (exit 2; a waitfor that runs out of time:
// exit 4); a failed expect is reported on the error stream and the script
// goes on.
class ScriptRunner {
 public:
  ScriptRunner(GameApp& app, std::vector<ScriptCommand> commands, std::string fileName, std::ostream& out,
               std::ostream& err);

  // Runs commands until one needs frames or the script ends.
  void Continue();
  // The game has run one frame of realSeconds.
  void FrameDone(double realSeconds);

  // A wait is under way: the game must run frames.
  bool waiting() const { return framesLeft_ > 0 || secondsLeft_ > 0 || waitFor_.has_value(); }
  // Every command ran, the script quit, or it stopped on an error.
  bool finished() const { return next_ >= commands_.size() && !waiting(); }
  bool quit() const { return quit_; }
  // The line of the command run last (the one a wait is under way for); 0 before the first.
  int line() const { return next_ > 0 && next_ <= commands_.size() ? commands_[next_ - 1].line : 0; }
  // The message of the error that stopped the script, empty when none.
  const std::string& error() const { return error_; }
  // The exit code that goes with error().
  int errorExitCode() const { return errorExitCode_; }
  int failedExpects() const { return failedExpects_; }
  // Input commands are written to recorder as they run (--record).
  void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }

 private:
  // False when the command could not act (error_ says why).
  bool Run(const ScriptCommand& cmd);
  bool Fail(const ScriptCommand& cmd, const std::string& problem);
  void Stop();
  // Objects named so (or by a path of names), active ones first.
  std::vector<engine::GameObject*> Named(const std::string& name) const;
  bool Click(const ScriptCommand& cmd, bool onlyIfTakesIt);
  bool WaitFor(const ScriptCommand& cmd);
  // Checks a waitfor under way after a frame: done, still waiting, or failed.
  void CheckWaitFor();
  bool Down(const ScriptCommand& cmd);
  bool Up(const ScriptCommand& cmd);
  // Finger down at p now, lifted after one frame.
  void PressAndRelease(float x, float y);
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
  int errorExitCode_ = 0;
  int failedExpects_ = 0;
  InputRecorder* recorder_ = nullptr;
  bool recordedInputWaits_ = false;  // the wait under way belongs to a recorded input command
  struct PendingWaitFor {
    const ScriptCommand* cmd;
    double until;  // game time
  };
  std::optional<PendingWaitFor> waitFor_;
};

}  // namespace app
