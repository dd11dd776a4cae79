/*
 * Maps linear progress to eased progress. Evaluate settles the ends itself and passes what lies
 * strictly between 0 and 1 to Curve, which picks the formula. Results may leave 0..1 on the way,
 * so callers must cope with overshoot.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr double kPiD = 3.14159265358979323846;
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;
constexpr double kElasticPeriod = 2 * kPiD / 3;

// Four parabolas that meet at 1. The second spans t from about 0.36 to 0.73 and dips to 0.75 at
// its middle; later dips are shallower.
double OutBounce(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

double Curve(Ease ease, double t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPiD / 2);
    case Ease::OutSine: return std::sin(t * kPiD / 2);
    case Ease::InOutSine: return -(std::cos(kPiD * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3);
    case Ease::InOutCubic: return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4);
    case Ease::InOutQuart: return t < 0.5 ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4) / 2;
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    // At t = 0.5 this is already about 1.09, before it settles back to 1.
    case Ease::OutBack: return 1 + (kBack + 1) * std::pow(t - 1, 3) + kBack * std::pow(t - 1, 2);
    case Ease::InOutBack:
      return t < 0.5 ? (std::pow(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                     : (std::pow(2 * t - 2, 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    case Ease::InElastic: return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * kElasticPeriod);
    case Ease::OutElastic: return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * kElasticPeriod) + 1;
    // OutBounce played backwards and upside down, so the small bounces come first.
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached for a value outside the enum, which eases linearly.
  return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // Pinned ends: tweens rely on landing exactly on their start and end values.
  if (!(t > 0)) return 0;  // also NaN
  // Without this, OutElastic would end at about 1.0005.
  if (t >= 1) return 1;
  return static_cast<float>(Curve(ease, t));
}

}  // namespace engine
