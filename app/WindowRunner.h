#pragma once

#include <memory>

#include "app/RunSetup.h"
#include "app/SdlKeyMap.h"
#include "engine/core/Math.h"
#include "engine/audio/AudioDeviceOpener.h"
#include "engine/core/TimeStepper.h"
#include "engine/ui/HiddenTextPreparer.h"

struct SDL_Window;
union SDL_Event;

namespace engine {
class Renderer;
}

namespace app {

class FrameStats;
class GameApp;
class InputRecorder;
class ScriptRunner;

// Runs the game in a resizable 540×960 window titled "Mergekeep", the
// 1080×1920 canvas letterboxed into it, aiming at 60 frames a second. The left
// mouse button is the finger, the wheel scrolls, Escape is the phone's back
// key, F11 toggles fullscreen. Losing focus or minimising sends the pause
// notice (and getting it back its end); closing the window sends the quit
// notice and ends with exit code 0. A script runs first, step for step as it
// would headless (the player's own input waits until it is done), and then
// the player takes over; with a screenshot file the window saves the screen
// after the script (or after a second) and closes.
//
// The game logic advances in fixed steps of 1/60 s, as many per displayed
// frame as the real time since the last one asks for (TimeStepper), times the
// game's speed; each displayed frame is drawn once. The real time is measured
// here with SDL's performance counter, the one place that reads a real clock.
// The game's wall clock follows its steps, as headless, and is put back in
// line with the device's clock whenever the two part by a whole second.
//
// With MERGEKEEP_DRIVEN_CLOCK=1 in the environment every displayed frame
// counts as exactly one step of real time and the device's clock is never
// consulted, so a test in a virtual display does not depend on its timing.
class WindowRunner {
 public:
  static constexpr int kWindowWidth = 540;
  static constexpr int kWindowHeight = 960;
  static constexpr double kTargetFrameSeconds = 1.0 / 60;
  // A frame done within kPrepareWhileUnder readies hidden texts for up to
  // kPrepareAtMost of its spare time (counted in its frame time).
  static constexpr double kPrepareWhileUnder = 0.010;
  static constexpr double kPrepareAtMost = 0.003;
  // Without a script, how long the window runs before the screenshot.
  static constexpr double kScreenshotAfterSeconds = 1.0;

  explicit WindowRunner(const RunSetup& setup);
  ~WindowRunner();
  int Run();

  // Run in three parts, for a platform whose frames are called by the page
  // (engine::MainLoop): Begin opens the window (false: it could not), Step
  // plays one displayed frame (false: the run is over), End closes and gives
  // the exit code.
  bool Begin();
  bool Step();
  int End();

 private:
  bool Open();
  bool ScriptStopped() const;
  // False once the window was asked to close.
  bool PollEvents();
  void Handle(const SDL_Event& event);
  // A key or pad button into the game's input (and the recording).
  void PressOrRelease(engine::Key key, bool down);
  engine::Vector2 ToLogical(int x, int y) const;
  // A finger's place, given by SDL as fractions of the window.
  engine::Vector2 FingerToLogical(float x, float y) const;
  // The finger's input, from the mouse or a touch screen.
  void Press(engine::Vector2 p);
  void Release(engine::Vector2 p);
  void Move(engine::Vector2 p);
  void ToggleFullscreen();
  // Moves the game's wall clock by the whole seconds it is behind or ahead of the device.
  void KeepWallClockWithDevice();

  // A copy: in a browser the frames run after the caller's stack is gone.
  const RunSetup setup_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<engine::Renderer> renderer_;
  bool sdlStarted_ = false;
  bool closeRequested_ = false;
  bool minimised_ = false;
  bool focusLost_ = false;
  bool pointerDown_ = false;
  long long finger_ = 0;  // the touch screen's finger that is the game's, while it is down
  bool pausedShown_ = false;  // the pause notice last given for focus and minimising
  InputRecorder* recorder_ = nullptr;
  // While a script plays, the player's input is not passed to the game.
  bool scriptPlaying_ = false;
  bool drivenClock_ = false;
  double launchWall_ = 0;
  double wallCorrection_ = 0;  // whole seconds added to keep up with the device
  SdlKeyMap padStick_;
  // The run's state between Begin and End.
  std::unique_ptr<GameApp> app_;
  std::unique_ptr<ScriptRunner> runner_;
  std::unique_ptr<FrameStats> stats_;
  // The sound device, opened beside the first frames once the window is up.
  std::unique_ptr<engine::AudioDeviceOpener> sound_;
  engine::TimeStepper stepper_;
  engine::HiddenTextPreparer hiddenTexts_;
  double ticksPerSecond_ = 1;
  unsigned long long last_ = 0;
  double realSeconds_ = 0;
  bool scriptStopped_ = false;
  int code_ = 0;
};

}  // namespace app
