/*
 * Converts between calendar fields, text and one count of 100 ns ticks since 0001-01-01, which is
 * all a DateTime stores. Fields pass through Validate and DaysFromCivil on the way in, and
 * CivilFromDays turns the day count back into a date on the way out. Formatting and parsing share
 * NextToken, so both accept the same patterns. Code that uses the private tick constructor must
 * check the range first, because that constructor does not.
 */
#include "Scripts/Utilities/DateTime.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Time.h"

namespace Utilities {

namespace {

// Days from 0001-01-01 to 1970-01-01, 719162; it links the tick count, which starts at year 1, to
// the two helpers below, which count from 1970.
constexpr std::int64_t kEpochDays = DateTime::UnixEpochTicks / TimeSpan::TicksPerDay;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(int y, int m, int d) {
  // The year is taken to start in March, so a leap day falls at its very end and shifts no other
  // date. January and February therefore belong to the year before: 2024-02-29 becomes year 2023
  // with doy 365.
  y -= m <= 2;
  // Integer division rounds toward zero, so a negative year is moved down first to get the
  // 400-year era below it.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days, and 719468 is the distance from 0000-03-01 to 1970-01-01. For
  // 2000-03-01 the era is 5 and doe is 0, which gives 730485 - 719468 = 11017.
  return static_cast<std::int64_t>(era) * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = static_cast<int>(z - era * 146097);
  // The corrections take out leap days before dividing by 365. Day 1460 of an era is a 29
  // February: 1459 / 365 gives year 3, where a plain 1460 / 365 would give 4.
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Here mp counts months from March as 0. With doy 365, mp is 1827 / 153 = 11, the day is 365 -
  // 337 + 1 = 29 and the month is 2; the last line then moves January and February into the next
  // calendar year.
  const int mp = (5 * doy + 2) / 153;
  day = doy - (153 * mp + 2) / 5 + 1;
  month = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<int>(yoe + era * 400) + (month <= 2);
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// One field of a pattern: a run of one pattern letter, or a literal character.
struct Token {
  char letter;  // 0 for a literal
  int count;
};

// Moves i past the token it returns, so callers loop without an increment of their own; i must be
// inside the pattern on entry.
Token NextToken(std::string_view pattern, std::size_t& i) {
  const char c = pattern[i];
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (!letter) {
    ++i;
    return {0, 1};
  }
  std::size_t end = i;
  while (end < pattern.size() && pattern[end] == c) ++end;
  const int count = static_cast<int>(end - i);
  i = end;
  const bool known = ((c == 'd' || c == 'M' || c == 'H' || c == 'h' || c == 'm' || c == 's' || c == 't') &&
                      count == 2) ||
                     (c == 'y' && count == 4) || (c == 'f' && count <= 7);
  // Any ASCII letter must belong to a known field, so a literal T or a single d throws. This
  // reaches callers of TryParseExact too, once parsing gets to that field.
  if (!known) {
    throw std::invalid_argument("date pattern " + Quoted(pattern) + ": unsupported field \"" +
                                std::string(static_cast<std::size_t>(count), c) + "\"");
  }
  return {c, count};
}

// Pads but never cuts: 7 at width 2 gives 07, while 123 stays 123.
void AppendPadded(std::string& out, int value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
  out += digits;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int fractionTicks) {
  const std::string error = Validate(year, month, day, hour, minute, second, fractionTicks);
  if (!error.empty()) throw std::out_of_range("DateTime: " + error);
  // 0001-01-01 gives -719162 days here, and adding kEpochDays makes it 0, the first tick.
  const std::int64_t days = DaysFromCivil(year, month, day) + kEpochDays;
  ticks_ = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + fractionTicks;
}

DateTime DateTime::FromTicks(std::int64_t ticks) {
  if (ticks < 0 || ticks > MaxTicks) {
    throw std::out_of_range("DateTime: ticks " + std::to_string(ticks) + " are outside years 1 to 9999");
  }
  // The extra int only selects the private constructor, which stores the ticks unchecked.
  return DateTime(ticks, 0);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
  constexpr std::int64_t lowest = -UnixEpochTicks / TimeSpan::TicksPerSecond;
  constexpr std::int64_t highest = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
  // The limits are compared in seconds, before the multiplication, so a huge input cannot overflow
  // it.
  if (seconds < lowest || seconds > highest) {
    throw std::out_of_range("DateTime: Unix time " + std::to_string(seconds) + " is outside years 1 to 9999");
  }
  return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, 0);
}

DateTime DateTime::UtcNow() {
  // Current times come to about 1.7e16 ticks, where neighbouring doubles are 2 apart, so the last
  // tick digit is not exact.
  const double ticks = std::floor(engine::Time::UnixNowPrecise() * TimeSpan::TicksPerSecond);
  return FromTicks(UnixEpochTicks + static_cast<std::int64_t>(ticks));
}

DateTime DateTime::Now() {
  return UtcNow() + TimeSpan(engine::Time::LocalOffsetSeconds() * TimeSpan::TicksPerSecond);
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Throws, whereas Validate returns text; Validate checks the month first, so its own call here
  // never throws.
  if (month < 1 || month > 12) throw std::out_of_range("DateTime: month " + std::to_string(month) + " is not 1-12");
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::string DateTime::Validate(int year, int month, int day, int hour, int minute, int second,
                               int fractionTicks) {
  if (year < 1 || year > 9999) return "year " + std::to_string(year) + " is not 1-9999";
  if (month < 1 || month > 12) return "month " + std::to_string(month) + " is not 1-12";
  if (day < 1 || day > DaysInMonth(year, month)) {
    return "day " + std::to_string(day) + " is not in month " + std::to_string(month) + " of " +
           std::to_string(year);
  }
  if (hour < 0 || hour > 23) return "hour " + std::to_string(hour) + " is not 0-23";
  if (minute < 0 || minute > 59) return "minute " + std::to_string(minute) + " is not 0-59";
  if (second < 0 || second > 59) return "second " + std::to_string(second) + " is not 0-59";
  if (fractionTicks < 0 || fractionTicks >= TimeSpan::TicksPerSecond) {
    return "fraction " + std::to_string(fractionTicks) + " is not 0-9999999 ticks";
  }
  return {};
}

void DateTime::Civil(int& year, int& month, int& day) const {
  CivilFromDays(ticks_ / TimeSpan::TicksPerDay - kEpochDays, year, month, day);
}

int DateTime::year() const {
  int y, m, d;
  Civil(y, m, d);
  return y;
}

int DateTime::month() const {
  int y, m, d;
  Civil(y, m, d);
  return m;
}

int DateTime::day() const {
  int y, m, d;
  Civil(y, m, d);
  return d;
}

std::int64_t DateTime::ToUnixSeconds() const {
  const std::int64_t since = ticks_ - UnixEpochTicks;
  std::int64_t seconds = since / TimeSpan::TicksPerSecond;
  // Division rounds toward zero, so times before 1970 need one step down: one tick before the
  // epoch gives 0 with remainder -1, and the result is -1.
  if (since % TimeSpan::TicksPerSecond < 0) --seconds;
  return seconds;
}

DateTime DateTime::operator+(TimeSpan span) const {
  const std::int64_t add = span.ticks();
  // For a positive span the test subtracts from MaxTicks instead of adding to ticks_, since the
  // sum could overflow before it is compared.
  if ((add > 0 && ticks_ > MaxTicks - add) || (add < 0 && ticks_ < -add)) {
    throw std::out_of_range("DateTime: adding " + std::to_string(add) + " ticks leaves years 1 to 9999");
  }
  return DateTime(ticks_ + add, 0);
}

std::string DateTime::ToString(std::string_view pattern) const {
  int y, mo, d;
  Civil(y, mo, d);
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    const std::size_t at = i;
    const Token token = NextToken(pattern, i);
    switch (token.letter) {
      case 0: out += pattern[at]; break;
      case 'd': AppendPadded(out, d, 2); break;
      case 'M': AppendPadded(out, mo, 2); break;
      case 'y': AppendPadded(out, y, 4); break;
      case 'H': AppendPadded(out, hour(), 2); break;
      // Midnight and noon both print as 12, and 13 prints as 01.
      case 'h': AppendPadded(out, hour() % 12 == 0 ? 12 : hour() % 12, 2); break;
      case 't': out += hour() < 12 ? "AM" : "PM"; break;
      case 'm': AppendPadded(out, minute(), 2); break;
      case 's': AppendPadded(out, second(), 2); break;
      case 'f': {
        std::string fraction;
        // All seven digits are padded before cutting, so leading zeros keep their place: 1234567
        // ticks under fff gives 123, cut and not rounded.
        AppendPadded(fraction, fractionTicks(), 7);
        out += fraction.substr(0, static_cast<std::size_t>(token.count));
        break;
      }
    }
  }
  return out;
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view pattern,
                                                std::string* error) {
  // Fields the pattern leaves out keep these values, so a pattern with only a time yields a time
  // on 0001-01-01. If a field appears twice, the last one counts.
  int y = 1, mo = 1, d = 1, h = 0, mi = 0, s = 0, fraction = 0;
  int hour12 = -1;
  int meridiem = -1;  // 0 AM, 1 PM
  bool hasHour24 = false;
  std::size_t pos = 0;
  auto fail = [&](const std::string& why) -> std::optional<DateTime> {
    if (error) *error = why;
    return std::nullopt;
  };
  auto digits = [&](int count, int& value) {
    // Moves pos only when all the digits are there, so pos never passes the end of the text.
    if (pos + count > text.size()) return false;
    value = 0;
    for (int k = 0; k < count; ++k) {
      const char c = text[pos + k];
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    pos += count;
    return true;
  };
  for (std::size_t i = 0; i < pattern.size();) {
    const std::size_t at = i;
    const Token token = NextToken(pattern, i);
    const std::string where = " at position " + std::to_string(pos);
    if (token.letter == 0) {
      if (pos >= text.size() || text[pos] != pattern[at]) {
        return fail(std::string("expected '") + pattern[at] + "'" + where);
      }
      ++pos;
      continue;
    }
    if (token.letter == 't') {
      const std::string_view rest = text.substr(pos, 2);
      auto is = [&](const char* word) {
        // Setting bit 0x20 lowers an ASCII letter, which makes the match ignore case; a rest
        // shorter than two characters fails.
        return rest.size() == 2 && (rest[0] | 0x20) == (word[0] | 0x20) && (rest[1] | 0x20) == (word[1] | 0x20);
      };
      if (!is("AM") && !is("PM")) return fail("expected AM or PM" + where);
      meridiem = is("PM") ? 1 : 0;
      pos += 2;
      continue;
    }
    int value = 0;
    if (!digits(token.letter == 'f' ? token.count : token.letter == 'y' ? 4 : 2, value)) {
      return fail("expected " + std::to_string(token.letter == 'y' ? 4 : token.letter == 'f' ? token.count : 2) +
                  " digits for \"" + std::string(static_cast<std::size_t>(token.count), token.letter) + "\"" +
                  where);
    }
    switch (token.letter) {
      case 'd': d = value; break;
      case 'M': mo = value; break;
      case 'y': y = value; break;
      case 'H': h = value; hasHour24 = true; break;
      case 'h': hour12 = value; break;
      case 'm': mi = value; break;
      case 's': s = value; break;
      case 'f':
        fraction = value;
        // Scales the digits up to ticks: 123 read under fff becomes 1230000.
        for (int k = token.count; k < 7; ++k) fraction *= 10;
        break;
    }
  }
  if (pos != text.size()) return fail("unexpected text after position " + std::to_string(pos));
  if (hour12 >= 0) {
    if (hour12 < 1 || hour12 > 12) return fail("hour " + std::to_string(hour12) + " is not 01-12");
    // 12 counts as 0 before the PM shift, so 12 AM is 0, 12 PM is 12 and 01 PM is 13. Without tt
    // the hour is read as AM.
    const int base = hour12 % 12;
    const int adjusted = meridiem == 1 ? base + 12 : base;
    if (hasHour24 && adjusted != h) return fail("the 12-hour and 24-hour fields disagree");
    h = adjusted;
  }
  // Checked here so that a date such as 30 February comes back as a reason and not as the
  // constructor's exception.
  const std::string invalid = Validate(y, mo, d, h, mi, s, fraction);
  if (!invalid.empty()) return fail(invalid);
  return DateTime(y, mo, d, h, mi, s, fraction);
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view pattern) {
  std::string why;
  std::optional<DateTime> parsed = TryParseExact(text, pattern, &why);
  if (!parsed) {
    throw std::invalid_argument("date " + Quoted(text) + " does not match " + Quoted(pattern) + ": " + why);
  }
  return *parsed;
}

}  // namespace Utilities
