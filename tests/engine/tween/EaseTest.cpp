/*
 * Checks the easing curves at their ends, along their way and at single known values. The first
 * two tests walk through kAll, the second leaving out curves that overshoot or bounce, and the
 * last one uses its own table.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::Evaluate;

namespace {

// Kept by hand: a curve missing here is skipped by the tests that loop over the list.
const std::vector<Ease> kAll = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,   Ease::InOutSine,  Ease::InQuad,     Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,  Ease::InOutCubic, Ease::InQuart,    Ease::OutQuart,
    Ease::InOutQuart, Ease::InBack,    Ease::OutBack,   Ease::InOutBack,  Ease::InElastic,  Ease::OutElastic,
    Ease::InBounce,  Ease::OutBounce,  Ease::InOutBounce};

// These leave the range from 0 to 1 on the way: OutBack reaches about 1.08 at 0.7, and InElastic
// is below 0 at 0.5.
bool Overshoots(Ease e) {
  return e == Ease::InBack || e == Ease::OutBack || e == Ease::InOutBack || e == Ease::InElastic ||
         e == Ease::OutElastic;
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  for (Ease e : kAll) {
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
    // Times outside 0 to 1 are held at the nearest end.
    EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.5f), 1.0f);
  }
}

TEST(Ease, CurvesWithoutOvershootRiseMonotonicallyWithinRange) {
  for (Ease e : kAll) {
    // Bounces fall back between hits, so they do not rise steadily.
    if (Overshoots(e) || e == Ease::InBounce || e == Ease::OutBounce || e == Ease::InOutBounce) continue;
    SCOPED_TRACE(static_cast<int>(e));
    float previous = 0;
    for (int i = 1; i <= 100; ++i) {
      const float v = Evaluate(e, i / 100.0f);
      EXPECT_GE(v, previous - 1e-6f) << "at " << i;
      EXPECT_LE(v, 1.0f);
      previous = v;
    }
  }
}

TEST(Ease, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // In and Out curves mirror each other: OutBack at 0.7 is 1 minus InBack at 0.3, or 1 +
  // 0.0801995.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::OutQuad, 0.25f, 0.4375f},    {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},     {Ease::OutQuart, 0.5f, 0.9375f},   {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InSine, 0.5f, 0.29289322f},  {Ease::OutSine, 0.5f, 0.70710678f}, {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},  {Ease::InOutBounce, 0.5f, 0.5f},   {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutBack, 0.7f, 1.0801995f}, {Ease::InBack, 0.3f, -0.0801995f},
      {Ease::InOutBack, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
  }
}

}  // namespace
