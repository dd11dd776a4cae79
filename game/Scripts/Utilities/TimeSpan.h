#pragma once

#include <cmath>
#include <charconv>
#include <compare>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/platform/NumberText.h"

namespace Utilities {

// A signed duration in ticks of 100 ns, as the chest timers and the battle
// clock log keep it. Components (hours, minutes, seconds) are the parts left
// after whole days, hours and minutes; they carry the sign of the duration.
class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}

  static constexpr TimeSpan Zero() { return TimeSpan(); }
  static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
  // Rounded to the nearest tick; a value that does not fit (or NaN) is an error.
  static TimeSpan FromSeconds(double seconds) { return FromUnits(seconds, TicksPerSecond, "seconds"); }
  static TimeSpan FromMinutes(double minutes) { return FromUnits(minutes, TicksPerMinute, "minutes"); }
  static TimeSpan FromHours(double hours) { return FromUnits(hours, TicksPerHour, "hours"); }

  constexpr std::int64_t ticks() const { return ticks_; }
  constexpr int days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  constexpr int hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  constexpr int minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  constexpr int seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  constexpr int milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }

  constexpr double totalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  constexpr double totalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  constexpr double totalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  constexpr double totalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }

  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks_ + other.ticks_); }
  constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks_ - other.ticks_); }
  constexpr TimeSpan& operator+=(TimeSpan other) { ticks_ += other.ticks_; return *this; }
  constexpr TimeSpan& operator-=(TimeSpan other) { ticks_ -= other.ticks_; return *this; }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  static TimeSpan FromUnits(double value, std::int64_t ticksPerUnit, const char* unit) {
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!(ticks > -9.2233720368547758e18 && ticks < 9.2233720368547758e18)) {
      char text[32];
      const auto end = engine::NumberText::ToChars(text, text + sizeof text, value).ptr;
      throw std::out_of_range("TimeSpan: " + std::string(text, end) + " " + unit + " is out of range");
    }
    return TimeSpan(static_cast<std::int64_t>(ticks));
  }

  std::int64_t ticks_ = 0;
};

}  // namespace Utilities
