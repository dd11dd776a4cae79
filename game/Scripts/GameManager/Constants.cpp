#include "Scripts/GameManager/Constants.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/NumberText.h"

namespace GameManager {

int Constants::GetMillisecondsFromFrames(int frames) {
  return GetMillisecondsFromFrames(frames, engine::Time::fixedDeltaTime());
}

int Constants::GetMillisecondsFromFrames(int frames, float stepSeconds) {
  // The step is authored as a decimal (0.02) but stored as the float just
  // below it; working from the float's shortest decimal text keeps 3 frames
  // at 60 ms instead of 59.
  char text[32];
  const auto written = engine::NumberText::ToChars(text, text + sizeof text, stepSeconds);
  double step = stepSeconds;
  engine::NumberText::FromChars(text, written.ptr, step);
  const double milliseconds = step * 1000.0 * frames;
  // What is left of double rounding is far below a millisecond's fraction.
  const double nudged = milliseconds + std::copysign(std::fabs(milliseconds) * 1e-12, milliseconds);
  const double whole = std::trunc(nudged);
  if (!(whole < static_cast<double>(INT_MAX))) return std::isnan(whole) ? 0 : INT_MAX;
  if (whole < static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(whole);
}

}  // namespace GameManager
