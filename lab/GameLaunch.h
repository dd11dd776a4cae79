#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "lab/Finger.h"

namespace app {
class GameApp;
}
namespace engine {
class Scene;
}
namespace GameManager {
class GameManagerController;
}

namespace lab {

// One start of the real game inside the lab's process, headless, on the
// in-memory store as it stands: the process-wide pieces (clocks, input, the
// random generator, object templates) start afresh as they do when the game
// is launched, the authored scene is built, and the start-up sequence runs.
// The wall clock is wallClock plus the game's unscaled time, so chest timers
// run with the steps. One launch at a time per process.
class GameLaunch {
 public:
  static constexpr float kStepSeconds = 1.0f / 60;

  GameLaunch(std::uint64_t seed, double wallClock);
  ~GameLaunch();
  GameLaunch(const GameLaunch&) = delete;
  GameLaunch& operator=(const GameLaunch&) = delete;

  // The start-up sequence finished with valid data; otherwise dataError() says why.
  bool ready() const;
  const std::string& dataError() const;

  // One logic step, then a finger that went down before it is lifted.
  void Step();
  // Steps until done() holds or maxSeconds of game time have passed; whether it held.
  bool StepUntil(const std::function<bool()>& done, double maxSeconds);
  // Taps path as soon as a tap would reach it (waiting up to maxSeconds), then
  // steps once so the tap lands; whether it was tapped.
  bool TapWhenShown(const std::string& path, double maxSeconds);

  Finger& finger() { return *finger_; }
  engine::Scene& scene();
  GameManager::GameManagerController& gm();
  // The wall clock now (Unix seconds), as the game reads it.
  double wallNow() const;

  // Logs stay out of the terminal and out of any file while the lab runs.
  static void QuietLogs();

 private:
  std::unique_ptr<app::GameApp> app_;
  std::unique_ptr<Finger> finger_;
  double wallClock_;
};

}  // namespace lab
