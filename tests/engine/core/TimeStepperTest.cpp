/*
 * Checks how TimeStepper turns the measured lengths of displayed frames into whole logic steps of
 * 1/60 s. Each Advance() returns the steps due now and keeps the unfinished part for the next
 * call, so results depend on the frames before. The tests feed series of frames at normal, double
 * and half speed, and check that Reset() drops what is owed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/TimeStepper.h"

namespace {

using engine::TimeStepper;

constexpr double kStep = TimeStepper::kStepSeconds;

// One stepper takes all the frames, so fractions of a step carry over from one frame to the next;
// a new stepper per frame would lose them.
int StepsOver(const std::vector<double>& frames, int speed = 1) {
  TimeStepper stepper;
  int steps = 0;
  for (double frame : frames) steps += stepper.Advance(frame, speed);
  return steps;
}

std::vector<double> Repeat(double frame, int count) { return std::vector<double>(count, frame); }

TEST(TimeStepper, LogicStepsFollowRealTimeWhateverTheDisplayRate) {
  const struct {
    const char* display;
    std::vector<double> frames;
    int steps;
  } cases[] = {
      {"60 Hz", Repeat(1.0 / 60, 60), 60},
      {"60 Hz measured a little short", Repeat(0.0166, 60), 60},
      {"144 Hz", Repeat(1.0 / 144, 144), 60},
      {"30 Hz", Repeat(1.0 / 30, 30), 60},
      {"uneven", {0.010, 0.020, 0.005, 0.032, 0.0997}, 10},
      {"a stall is made up only up to the cap", {1.0 / 60, 2.0, 1.0 / 60}, 1 + 6 + 1},
      {"time going backwards or NaN counts as nothing",
       {-1.0, std::numeric_limits<double>::quiet_NaN(), 1.0 / 60}, 1},
  };
  // The uneven frames add up to 0.1667 s, or 10.002 steps, so 10 are due. The 2 s stall would be
  // 120 steps, but the cap allows 6, which is 0.1 s.
  for (const auto& c : cases) EXPECT_EQ(StepsOver(c.frames), c.steps) << c.display;
}

TEST(TimeStepper, DoubleSpeedRunsTwoStepsPerDisplayedFrame) {
  TimeStepper stepper;
  for (int frame = 0; frame < 120; ++frame) ASSERT_EQ(stepper.Advance(kStep, 2), 2) << "frame " << frame;
  // At 144 Hz the pace is still twice real time.
  EXPECT_EQ(StepsOver(Repeat(1.0 / 144, 144), 2), 120);
  // A stall at ×2 catches up the same real time, twice the steps.
  EXPECT_EQ(StepsOver({5.0}, 2), 12);
}

TEST(TimeStepper, ResetDropsTheRealTimeNotYetStepped) {
  TimeStepper stepper;
  EXPECT_EQ(stepper.Advance(kStep * 0.6), 0);
  EXPECT_GT(stepper.pendingSteps(), 0.5);
  stepper.Reset();
  // Without the Reset() the two parts would make 1.2 steps and this call would return 1. Counting
  // from zero, 0.6 gives none and the next 0.6 completes one.
  EXPECT_EQ(stepper.Advance(kStep * 0.6), 0);
  EXPECT_EQ(stepper.Advance(kStep * 0.6), 1);
}

TEST(TimeStepper, HalfSpeedRunsOneStepEveryOtherDisplayedFrame) {
  TimeStepper stepper;
  std::vector<int> steps;
  for (int frame = 0; frame < 6; ++frame) steps.push_back(stepper.Advance(kStep, 0.5f));
  EXPECT_EQ(steps, (std::vector<int>{0, 1, 0, 1, 0, 1}));
  // At 144 Hz it is still half of real time, and the logic step stays 1/60 s.
  TimeStepper fast;
  int total = 0;
  for (int frame = 0; frame < 144; ++frame) total += fast.Advance(1.0 / 144, 0.5f);
  EXPECT_EQ(total, 30);
  // Reset forgets the half step owed too.
  stepper.Advance(kStep, 0.5f);
  // The call before leaves half a step owed; kept, it would make the next call return 1.
  stepper.Reset();
  EXPECT_EQ(stepper.Advance(kStep, 0.5f), 0);
}

}  // namespace
