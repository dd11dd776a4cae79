/*
 * Advances the game's clocks once per frame and works out wall time from the device clock or a
 * replacement source, plus an offset.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {
// Kept inside a function so that it exists at its first use, whatever the order of static
// initialization.
std::function<double()>& WallSource() {
  static std::function<double()> source;
  return source;
}
}  // namespace

void Time::BeginFrame(float realSeconds) {
  if (realSeconds < 0) realSeconds = 0;
  unscaledDeltaTime_ = realSeconds;
  deltaTime_ = realSeconds * timeScale_;
  unscaledTime_ += realSeconds;
  time_ += deltaTime_;
  ++frameCount_;
}

// The wall source and a set local offset stay as they are.
void Time::Reset() {
  time_ = 0;
  deltaTime_ = 0;
  unscaledTime_ = 0;
  unscaledDeltaTime_ = 0;
  timeScale_ = 1;
  frameCount_ = 0;
  speed_ = 1;
  wallOffset_ = 0;
}

double Time::DeviceUnixNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

double Time::UnixNowPrecise() {
  const double now = WallSource() ? WallSource()() : DeviceUnixNow();
  return now + wallOffset_;
}

std::int64_t Time::UnixNow() {
  double now = UnixNowPrecise();
  auto whole = static_cast<std::int64_t>(now);
  // The cast cuts toward zero: -1.5 becomes -1, which is greater, so it drops to -2.
  if (static_cast<double>(whole) > now) --whole;  // floor for times before 1970
  return whole;
}

std::int32_t Time::LocalOffsetSeconds() {
  if (localOffsetSet_) return localOffset_;
  std::time_t t = static_cast<std::time_t>(UnixNow());
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<std::int32_t>(local.tm_gmtoff);
}

void Time::SetWallSource(std::function<double()> source) { WallSource() = std::move(source); }

}  // namespace engine
