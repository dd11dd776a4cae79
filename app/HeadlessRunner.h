#pragma once

#include "app/RunSetup.h"
#include "engine/core/TimeStepper.h"

namespace app {

// Runs the game without a window or a sound device: fixed 1/60 s frames, as
// fast as the CPU goes, only while the script asks for frames (one frame when
// there is no script). The wall clock is pinned to the launch second plus the
// game's unscaled time, so the same script gives the same state byte for byte
// while timers on the wall clock still move with the frames and with the
// script's clock command. A renderer is made only when the run takes a
// screenshot, so plain runs draw nothing.
class HeadlessRunner {
 public:
  static constexpr float kFrameSeconds = static_cast<float>(engine::TimeStepper::kStepSeconds);

  explicit HeadlessRunner(const RunSetup& setup) : setup_(setup) {}
  // The process's exit code.
  int Run();

 private:
  const RunSetup& setup_;
};

}  // namespace app
