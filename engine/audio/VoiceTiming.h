#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// How far a playing voice has got, on the unscaled (real) clock: sounds go on
// at their own pace when the game slows down or pauses, as a player hears them.
struct VoiceTiming {
  double length = 0;
  bool loop = false;
  double startedAt = 0;
  double playedBefore = 0;  // seconds played before the latest resume
  bool paused = false;

  double Elapsed(double now) const { return playedBefore + (paused ? 0.0 : std::max(0.0, now - startedAt)); }
  void Pause(double now) {
    if (paused) return;
    playedBefore = Elapsed(now);
    paused = true;
  }
  void Resume(double now) {
    if (!paused) return;
    startedAt = now;
    paused = false;
  }
  // Seconds into the clip: wraps for a loop, stays at the end for a one-shot.
  double Position(double now) const {
    const double e = Elapsed(now);
    if (length <= 0) return 0;
    return loop ? std::fmod(e, length) : std::min(e, length);
  }
  // The tolerance absorbs the float frame steps that add up to a clip's length.
  bool Done(double now) const { return !loop && Elapsed(now) + 1e-6 >= length; }
};

}  // namespace engine
