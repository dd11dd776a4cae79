#pragma once

namespace engine {

// Turns the real time between displayed frames into whole logic steps of
// kStepSeconds, so the game advances the same way in the window as headless
// whatever the display's rate. The window asks it once per displayed frame;
// speed is how many logic steps one step of real time is worth (2 runs a
// battle at double pace). After a stall (a dragged window, a slow disk) at
// most kMaxCatchUpSeconds of real time are made up; the rest is dropped, so
// the game slows down for a moment instead of racing through a burst of steps.
class TimeStepper {
 public:
  static constexpr double kStepSeconds = 1.0 / 60;
  static constexpr double kMaxCatchUpSeconds = 0.1;

  // The number of logic steps to run for realSeconds of real time.
  // A speed below 1 runs a step only every few frames (0.5: every other one).
  int Advance(double realSeconds, float speed = 1);
  // Forgets the real time not yet turned into steps.
  void Reset() {
    pending_ = 0;
    slowed_ = 0;
  }
  // Real time carried over to the next frame, in steps (below one step).
  double pendingSteps() const { return pending_; }

 private:
  double pending_ = 0;  // in steps
  double slowed_ = 0;   // steps owed at a speed below 1, below one step
};

}  // namespace engine
