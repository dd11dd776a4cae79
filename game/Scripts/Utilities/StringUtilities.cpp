/*
 * Converts between text and the game's numbers, versions, durations and dates. Number parsing runs
 * through two shared parsers that report a result code: the parse functions turn a failure into an
 * exception, the try functions into false. Number output mostly goes through NumberFormat, so the
 * device's locale does not change it. Dates are written and read with the same three pattern
 * constants, so changing one also changes which existing texts can be read back. There is no
 * shared mutable state.
 */
#include "Scripts/Utilities/StringUtilities.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "Scripts/Utilities/NumberFormat.h"
#include "engine/core/Debug.h"
#include "engine/platform/NumberText.h"

namespace Utilities {

namespace {

// hh with tt is the 12-hour clock with its AM/PM mark; without tt, morning and evening would read
// the same.
constexpr std::string_view kDatePattern = "dd/MM/yyyy hh:mm:ss tt";
constexpr std::string_view kDatePattern24h = "yyyy/MM/dd HH:mm:ss";
// Seven f digits carry the fraction down to 100 nanoseconds.
constexpr std::string_view kDatePatternFirebase = "yyyy-MM-dd HH:mm:ss:fffffff";

// Malformed and OutOfRange stay apart so that the throwing parsers can pick invalid_argument or
// out_of_range.
enum class Parsed { Ok, Malformed, OutOfRange };

// Covers the space and the range tab to carriage return, independent of the C locale.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The ASCII characters the platform counts as punctuation (symbols such as
// "+", "$" or "=" are not).
bool IsPunctuation(char c) {
  return std::string_view("!\"#%&'()*,-./:;?@[\\]_{}").find(c) != std::string_view::npos;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Takes a leading "+" or "-" off s; true for "-".
bool TakeSign(std::string_view& s) {
  // Without a sign, s is left untouched. Only one sign is taken, so "+-5" still starts with "-"
  // and fails at the digit check.
  if (s.empty() || (s[0] != '+' && s[0] != '-')) return false;
  const bool negative = s[0] == '-';
  s.remove_prefix(1);
  return negative;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Setting bit 0x20 folds ASCII upper case to lower case. It is exact only when one side
    // consists of letters, as "Infinity" and "NaN" do here.
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  }
  return true;
}

// Accepts outer spaces, one sign and then digits only. out is written on success alone.
Parsed ParseInteger(std::string_view text, int& out) {
  text = Trim(text);
  const bool negative = TakeSign(text);
  if (text.empty()) return Parsed::Malformed;
  std::int64_t value = 0;
  bool tooBig = false;
  for (char c : text) {
    if (!IsDigit(c)) return Parsed::Malformed;
    if (!tooBig) {
      value = value * 10 + (c - '0');
      // The limit is one above INT_MAX so that "-2147483648" still passes. Past it the value stops
      // growing, which keeps the 64-bit sum from overflowing, but the scan goes on: "99999999999x"
      // is Malformed, not OutOfRange.
      tooBig = value > static_cast<std::int64_t>(INT_MAX) + 1;
    }
  }
  if (negative) value = -value;
  if (tooBig || value > INT_MAX || value < INT_MIN) return Parsed::OutOfRange;
  out = static_cast<int>(value);
  return Parsed::Ok;
}

// Splits the text into integer digits, fraction digits and exponent, then hands a rebuilt plain
// form to the number reader. The sign is set aside at the start and applied at the end. out is
// written on success alone.
Parsed ParseFloat(std::string_view text, bool allowThousands, float& out) {
  text = Trim(text);
  const bool negative = TakeSign(text);
  if (EqualsIgnoreCase(text, "Infinity")) {
    out = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return Parsed::Ok;
  }
  if (EqualsIgnoreCase(text, "NaN")) {
    out = std::numeric_limits<float>::quiet_NaN();
    return Parsed::Ok;
  }
  std::string integer, fraction;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      // With allowThousands, commas after the first digit are skipped wherever they stand, without
      // checking groups of three: "1,000" and "10,00" both give 1000.
      integer += text[i];
    } else if (!(allowThousands && text[i] == ',' && !integer.empty())) {
      break;
    }
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) fraction += text[i];
  }
  // One side of the point may be missing, so "5." and ".5" pass, but "." alone does not.
  if (integer.empty() && fraction.empty()) return Parsed::Malformed;
  int exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::string_view rest = text.substr(i + 1);
    const bool negativeExponent = TakeSign(rest);
    if (rest.empty()) return Parsed::Malformed;
    for (i = 0; i < rest.size(); ++i) {
      if (!IsDigit(rest[i])) return Parsed::Malformed;
      // Any exponent this large is already out of range or zero.
      exponent = std::min(exponent * 10 + (rest[i] - '0'), 1'000'000);
    }
    if (negativeExponent) exponent = -exponent;
  } else if (i != text.size()) {
    return Parsed::Malformed;
  }
  // Fills in the missing parts so the reader sees one shape: ".5" becomes "0.5e0" and "1e5"
  // becomes "1.0e5".
  const std::string normal = (integer.empty() ? "0" : integer) + "." + (fraction.empty() ? "0" : fraction) + "e" +
                             std::to_string(exponent);
  float value = 0;
  const auto result = engine::NumberText::FromChars(normal.data(), normal.data() + normal.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large, or so small it is zero: tell them apart by the position of
    // the first significant digit.
    const std::string all = integer + fraction;
    const auto first = static_cast<int>(all.find_first_not_of('0'));
    // A positive result means the number has digits left of the point, so it is too large. "1e39"
    // gives 1 - 0 + 39 = 40, out of range; "1e-50" gives 1 - 0 - 50 = -49 and becomes zero.
    if (static_cast<int>(integer.size()) - first + exponent > 0) return Parsed::OutOfRange;
    value = 0;
  } else if (result.ec != std::errc() || result.ptr != normal.data() + normal.size()) {
    return Parsed::Malformed;
  }
  out = negative ? -value : value;
  return Parsed::Ok;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// "12.00" -> "12", "12.50" and "12.00K" stay as they are.
std::string CutZeroDecimals(std::string text) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos || point + 1 >= text.size()) return text;
  if (text.find_first_not_of('0', point + 1) == std::string::npos) text.resize(point);
  return text;
}

struct AbbreviationStep {
  double threshold;
  const char* format;
};
// Ordered from largest to smallest, because the callers stop at the first threshold reached;
// another order would give 5 million as thousands.
constexpr AbbreviationStep kAbbreviations[] = {
    {1e15, "0.##Q"}, {1e12, "0.##T"}, {1e9, "0.##B"}, {1e6, "0.##M"}, {1e3, "0.##K"}};

}  // namespace

std::string StringUtilities::intToString(int intVal) { return std::to_string(intVal); }

std::string StringUtilities::intToVisualString(int intVal, std::string_view formatStr) {
  // The cast picks the integer overload, the one that supports "D" formats. A plain int would be
  // ambiguous between the int64 and double overloads.
  return NumberFormat::Format(static_cast<std::int64_t>(intVal), formatStr);
}

std::string StringUtilities::floatToString(float flVal) {
  return CutZeroDecimals(NumberFormat::General(flVal, NumberFormat::FloatDigits));
}

std::string StringUtilities::floatToString(float flVal, std::string_view formatStr) {
  // Float precision makes the format start from the 7-digit decimal text instead of the widened
  // double's extra digits. Zero decimals are then cut even if the format asked for them: 12 with
  // "0.00" gives "12", while 12.5 gives "12.50".
  return CutZeroDecimals(NumberFormat::Format(flVal, formatStr, NumberFormat::FloatDigits));
}

// Values below 1000, including all negative ones, reach no threshold and are written in full: 1500
// gives "1.5K", -5000 stays "-5000".
std::string StringUtilities::longToVisualStringAbbreviated(std::int64_t longVal) {
  for (const AbbreviationStep& step : kAbbreviations) {
    if (longVal >= static_cast<std::int64_t>(step.threshold)) {
      return NumberFormat::Format(static_cast<double>(longVal) / step.threshold, step.format);
    }
  }
  return std::to_string(longVal);
}

std::string StringUtilities::doubleToVisualStringAbbreviated(double doubleVal) {
  for (const AbbreviationStep& step : kAbbreviations) {
    if (doubleVal >= step.threshold) return NumberFormat::Format(doubleVal / step.threshold, step.format);
  }
  // Also reached by NaN, since its comparisons with the thresholds are false.
  return NumberFormat::General(doubleVal, NumberFormat::DoubleDigits);
}

bool StringUtilities::HasDigitsAfterDecimal(float number) {
  const std::string text = NumberFormat::General(number, NumberFormat::FloatDigits);
  const std::size_t point = text.find('.');
  return point != std::string::npos && point + 1 < text.size();
}

// Empty text counts as 0, but text of spaces only is malformed and throws.
int StringUtilities::parseToInt(std::string_view strVal) {
  if (strVal.empty()) return 0;
  int value = 0;
  switch (ParseInteger(strVal, value)) {
    case Parsed::Ok: return value;
    case Parsed::Malformed: throw std::invalid_argument("parseToInt: " + Quoted(strVal) + " is not an integer");
    case Parsed::OutOfRange:
      throw std::out_of_range("parseToInt: " + Quoted(strVal) + " is outside the int range");
  }
  return 0;
}

bool StringUtilities::tryParseToInt(std::string_view strVal, int& intVal) {
  // Cleared first, so a failed parse leaves 0 rather than the caller's old value. Empty text is a
  // failure here, unlike in parseToInt.
  intVal = 0;
  return ParseInteger(strVal, intVal) == Parsed::Ok;
}

float StringUtilities::parseToFloat(std::string_view strVal) {
  if (strVal.empty()) {
    engine::Debug::LogWarning("<color=red>strVal is Empty</color>");
    return 0.0f;
  }
  float value = 0;
  // Thousands commas are accepted here but refused by tryParseToFloat, so "1,000" gives 1000 here
  // and false there.
  switch (ParseFloat(strVal, true, value)) {
    case Parsed::Ok: return value;
    case Parsed::Malformed: throw std::invalid_argument("parseToFloat: " + Quoted(strVal) + " is not a number");
    case Parsed::OutOfRange:
      throw std::out_of_range("parseToFloat: " + Quoted(strVal) + " is outside the float range");
  }
  return 0.0f;
}

bool StringUtilities::tryParseToFloat(std::string_view strVal, float& floatVal) {
  floatVal = 0;
  return ParseFloat(strVal, false, floatVal) == Parsed::Ok;
}

// Joins the digits from the whole text, so "a1b23" gives 123 and a minus sign is lost. Too many
// digits for an int make parseToInt throw.
int StringUtilities::extract_INT_FromString(std::string_view str) {
  std::string digits;
  for (char c : str) {
    if (IsDigit(c)) digits += c;
  }
  return digits.empty() ? 0 : parseToInt(digits);
}

float StringUtilities::extract_FLOAT_FromString(std::string_view str) {
  std::string kept;
  bool punctuationTaken = false;
  for (char c : str) {
    if (IsDigit(c)) {
      // Keeps the digits and the first punctuation character only: "v1.2.3" becomes "1.23". The
      // kept text must still parse as a float, or parseToFloat throws.
      kept += c;
    } else if (!punctuationTaken && IsPunctuation(c)) {
      kept += c;
      punctuationTaken = true;
    }
  }
  return kept.empty() ? 0.0f : parseToFloat(kept);
}

int StringUtilities::gameBundleVersionToInt(std::string_view dottedVersionNum) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t dot = dottedVersionNum.find('.', start);
    // For the last part dot is npos, and substr clamps the huge length to the end of the text.
    parts.push_back(dottedVersionNum.substr(start, dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  // Parts after the third are ignored, and an empty part counts as 0 through parseToInt.
  if (parts.size() < 3) {
    throw std::invalid_argument("gameBundleVersionToInt: " + Quoted(dottedVersionNum) +
                                " does not have three dotted parts");
  }
  const std::int64_t a = parseToInt(parts[0]);
  const std::int64_t b = parseToInt(parts[1]);
  const std::int64_t c = parseToInt(parts[2]);
  // The factor shrinks as b gets longer, so up to four digits its leading digit lands on the
  // ten-millions place; c is aligned to the thousands the same way. "1.2.3" gives 100,000,000 +
  // 20,000,000 + 3,000 = 120,003,000, and "1.12.3" gives 112,003,000.
  const std::int64_t m = b < 10 ? 10'000'000 : b < 100 ? 1'000'000 : b < 1000 ? 100'000 : 10'000;
  const std::int64_t n = c < 10 ? 1000 : c < 100 ? 100 : c < 1000 ? 10 : 1;
  const std::int64_t result = a * 100'000'000 + b * m + c * n;
  // The sum is kept in 64 bits so this check sees the true value: "21.4.0" gives 2,140,000,000 and
  // fits, "21.5.0" gives 2,150,000,000 and throws.
  if (result > INT_MAX || result < INT_MIN) {
    throw std::out_of_range("gameBundleVersionToInt: " + Quoted(dottedVersionNum) + " is too large a version");
  }
  return static_cast<int>(result);
}

std::vector<std::string> StringUtilities::convertStringArrToListArr(std::span<const std::string> strArr) {
  return {strArr.begin(), strArr.end()};
}

std::string StringUtilities::TimeSpanToHoursMinutes(TimeSpan timeSpan, bool smartFormatting) {
  // A span that has already run out shows as zero instead of negative parts.
  if (timeSpan < TimeSpan::Zero()) timeSpan = TimeSpan::Zero();
  if (smartFormatting) {
    if (timeSpan.ticks() < TimeSpan::TicksPerMinute) return std::to_string(timeSpan.seconds()) + "sec";
    if (timeSpan.ticks() < TimeSpan::TicksPerHour) {
      return std::to_string(timeSpan.minutes()) + "min " + std::to_string(timeSpan.seconds()) + "sec";
    }
  }
  // Hours come from the whole tick count, so days are folded in: 26 hours and 5 minutes give "26h
  // 5min". Without smartFormatting, 45 seconds give "0h 0min" instead of "45sec".
  return std::to_string(timeSpan.ticks() / TimeSpan::TicksPerHour) + "h " + std::to_string(timeSpan.minutes()) +
         "min";
}

// D2 pads each part to two digits, so 75 gives "01:15:00"; whole minutes leave the seconds at
// "00".
std::string StringUtilities::minutesToTimer(int minutes) {
  const TimeSpan span = TimeSpan::FromMinutes(minutes);
  return NumberFormat::Format(std::int64_t{span.hours()}, "D2") + ":" +
         NumberFormat::Format(std::int64_t{span.minutes()}, "D2") + ":" +
         NumberFormat::Format(std::int64_t{span.seconds()}, "D2");
}

std::string StringUtilities::DateTimeParseToString(const DateTime& dtTemp) { return dtTemp.ToString(kDatePattern); }

DateTime StringUtilities::stringToDateTimeParse(std::string_view dtString) {
  return DateTime::ParseExact(dtString, kDatePattern);
}

bool StringUtilities::tryStringToDateTimeParse(std::string_view dtString, DateTime& dtTime) {
  const std::optional<DateTime> parsed = DateTime::TryParseExact(dtString, kDatePattern);
  // On failure the output is overwritten with a default DateTime, so callers must check the result
  // before using it.
  dtTime = parsed.value_or(DateTime());
  return parsed.has_value();
}

std::string StringUtilities::DateTimeParseToString_24h(const DateTime& dtTemp) {
  return dtTemp.ToString(kDatePattern24h);
}

DateTime StringUtilities::stringToDateTimeParse_24h(std::string_view dtString) {
  return DateTime::ParseExact(dtString, kDatePattern24h);
}

bool StringUtilities::tryStringToDateTimeParse_24h(std::string_view dtString, DateTime& dtTime) {
  const std::optional<DateTime> parsed = DateTime::TryParseExact(dtString, kDatePattern24h);
  dtTime = parsed.value_or(DateTime());
  return parsed.has_value();
}

std::string StringUtilities::DateTimeParseToString_24h_Firebase(const DateTime& dtTemp) {
  return dtTemp.ToString(kDatePatternFirebase);
}

}  // namespace Utilities
