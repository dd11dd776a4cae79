#include "engine/core/TimeStepper.h"

#include <cmath>

namespace engine {

namespace {
// A frame that took 16.6 ms must still give its step: timers are not exact.
constexpr double kStepTolerance = 0.02;
}  // namespace

int TimeStepper::Advance(double realSeconds, float speed) {
  if (!(speed > 0)) speed = 1;
  if (!(realSeconds > 0)) realSeconds = 0;  // also NaN
  if (realSeconds > kMaxCatchUpSeconds) realSeconds = kMaxCatchUpSeconds;
  pending_ += realSeconds / kStepSeconds;
  int realSteps = static_cast<int>(std::floor(pending_ + kStepTolerance));
  pending_ -= realSteps;
  if (pending_ < 0) pending_ = 0;
  const int maxSteps = static_cast<int>(std::lround(kMaxCatchUpSeconds / kStepSeconds));
  if (realSteps > maxSteps) realSteps = maxSteps;
  if (speed >= 1) return realSteps * static_cast<int>(std::lround(speed));
  slowed_ += realSteps * static_cast<double>(speed);
  const int steps = static_cast<int>(std::floor(slowed_ + 1e-9));
  slowed_ -= steps;
  return steps;
}

}  // namespace engine
