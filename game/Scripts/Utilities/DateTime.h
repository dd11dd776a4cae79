#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Scripts/Utilities/TimeSpan.h"

namespace Utilities {

// A calendar date and time of day (years 1 to 9999, 100 ns resolution) as the
// chest timers and the saved dates use it. It carries no time zone: UtcNow()
// and Now() say which clock a value came from, and the Unix conversions read
// it as UTC.
class DateTime {
 public:
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

  constexpr DateTime() = default;  // 0001-01-01 00:00:00
  // Every field is checked (month 1-12, the day within its month, hour 0-23,
  // minute and second 0-59, fraction 0-9999999 ticks); a bad one throws
  // std::out_of_range naming it.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           int fractionTicks = 0);

  static DateTime FromTicks(std::int64_t ticks);
  static DateTime FromUnixSeconds(std::int64_t seconds);
  // The engine's wall clock, with and without the device's local offset.
  static DateTime UtcNow();
  static DateTime Now();

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);
  // Empty when the fields make a date and time, else what is wrong with them.
  static std::string Validate(int year, int month, int day, int hour, int minute, int second,
                              int fractionTicks);

  std::int64_t ticks() const { return ticks_; }
  int year() const;
  int month() const;
  int day() const;
  int hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
  int minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
  int second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
  int fractionTicks() const { return static_cast<int>(ticks_ % TimeSpan::TicksPerSecond); }
  TimeSpan timeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }
  // Whole seconds since 1970-01-01 UTC, rounded down.
  std::int64_t ToUnixSeconds() const;

  // Pattern letters: dd day, MM month, yyyy year, HH hour 00-23, hh hour 01-12,
  // tt AM/PM, mm minute, ss second, f..fffffff fractions of a second; every
  // other character that is not a letter is written and matched as itself.
  // A pattern letter this class does not know throws std::invalid_argument.
  std::string ToString(std::string_view pattern) const;
  // Exact parsing: every field has exactly its pattern's digits, literals must
  // match, nothing may be left over; AM/PM is matched in any letter case.
  // Throws std::invalid_argument naming the text and what is wrong.
  static DateTime ParseExact(std::string_view text, std::string_view pattern);
  // The same without throwing on a text that does not fit; error (when given)
  // receives the reason.
  static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view pattern,
                                               std::string* error = nullptr);

  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const { return *this + (-span); }
  TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
  auto operator<=>(const DateTime&) const = default;

 private:
  explicit constexpr DateTime(std::int64_t ticks, int) : ticks_(ticks) {}
  void Civil(int& year, int& month, int& day) const;

  std::int64_t ticks_ = 0;
};

}  // namespace Utilities
