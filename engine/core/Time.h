#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The clocks every component reads. The running app (or a test) advances
// them; nothing else reads the system clock.
//  - game time: seconds since launch, scaled by timeScale
//  - unscaled time: real seconds since launch, as the frames advanced it
//  - wall clock: Unix seconds of the device, with a movable offset
class Time {
 public:
  static double time() { return time_; }
  static float deltaTime() { return deltaTime_; }
  static double unscaledTime() { return unscaledTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static float timeScale() { return timeScale_; }
  static void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  static std::uint64_t frameCount() { return frameCount_; }
  // How many logic steps each displayed frame runs: 2 while a battle plays at
  // double pace, 0.5 (one step every other frame) at half pace. The game sets
  // it; the window reads it (headless, the script counts the steps itself, so
  // it changes nothing there). Held within 0.25 .. 8.
  static float speed() { return speed_; }
  static void SetSpeed(float speed) { speed_ = !(speed >= 0.25f) ? 0.25f : speed > 8 ? 8 : speed; }

  // Starts a frame of realSeconds: advances both clocks and the frame count.
  static void BeginFrame(float realSeconds);
  // Back to launch: every clock at zero, time scale 1, no wall offset.
  static void Reset();

  // Wall clock in Unix seconds (source + offset), and the local time zone offset.
  static std::int64_t UnixNow();
  static double UnixNowPrecise();
  // The device's own clock, whatever source replaced it: only the runner that
  // keeps the game's wall clock in step with the device reads it.
  static double DeviceUnixNow();
  static std::int32_t LocalOffsetSeconds();
  // Moves the wall clock (the script's "clock" command, tests).
  static void AddWallOffset(double seconds) { wallOffset_ += seconds; }
  static double wallOffset() { return wallOffset_; }
  // Replaces the device clock (tests pin it to a fixed moment); nullptr restores it.
  static void SetWallSource(std::function<double()> source);
  static void SetLocalOffsetSeconds(std::int32_t offset) { localOffset_ = offset; localOffsetSet_ = true; }

 private:
  static inline double time_ = 0;
  static inline float deltaTime_ = 0;
  static inline double unscaledTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline float timeScale_ = 1;
  static inline std::uint64_t frameCount_ = 0;
  static inline float speed_ = 1;
  static inline double wallOffset_ = 0;
  static inline std::int32_t localOffset_ = 0;
  static inline bool localOffsetSet_ = false;
};

}  // namespace engine
