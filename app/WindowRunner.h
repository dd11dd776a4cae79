#pragma once

#include <memory>

#include "app/RunSetup.h"
#include "engine/core/Math.h"

struct SDL_Window;
union SDL_Event;

namespace engine {
class Renderer;
}

namespace app {

class GameApp;

// Runs the game in a resizable 540×960 window titled "Mergekeep", the
// 1080×1920 canvas letterboxed into it, aiming at 60 frames a second. The left
// mouse button is the finger, the wheel scrolls, Escape is the phone's back
// key, F11 toggles fullscreen. Losing focus or minimising sends the pause
// notice (and getting it back its end); closing the window sends the quit
// notice and ends with exit code 0. A script runs alongside, in real time,
// and then the player takes over; with a screenshot file the window saves
// the screen after the script (or after a second) and closes.
//
// The frame time is measured here with SDL's performance counter, the one
// place that reads a real clock, and clamped so a stall does not jump the game.
class WindowRunner {
 public:
  static constexpr int kWindowWidth = 540;
  static constexpr int kWindowHeight = 960;
  static constexpr double kTargetFrameSeconds = 1.0 / 60;
  static constexpr float kMaxFrameSeconds = 0.1f;
  // Without a script, how long the window runs before the screenshot.
  static constexpr double kScreenshotAfterSeconds = 1.0;

  explicit WindowRunner(const RunSetup& setup);
  ~WindowRunner();
  int Run();

 private:
  bool Open();
  // False once the window was asked to close.
  bool PollEvents();
  void Handle(const SDL_Event& event);
  engine::Vector2 ToLogical(int x, int y) const;
  void ToggleFullscreen();

  const RunSetup& setup_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<engine::Renderer> renderer_;
  bool sdlStarted_ = false;
  bool closeRequested_ = false;
  bool minimised_ = false;
  bool focusLost_ = false;
  bool pointerDown_ = false;
};

}  // namespace app
