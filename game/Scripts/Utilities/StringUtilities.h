#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Utilities/DateTime.h"
#include "Scripts/Utilities/TimeSpan.h"

namespace Utilities {

// Turns numbers, durations and dates into the texts the screens show, and
// reads numbers and dates back from text. Every text is in the invariant
// culture ("." before decimals, "," between thousands, AM/PM), whatever the
// device's language; the number formats are those of NumberFormat.
class StringUtilities {
 public:
  // --- numbers to text ---
  static std::string intToString(int intVal);
  static std::string intToVisualString(int intVal, std::string_view formatStr);
  // The default text (at most 7 significant digits) or the formatted text;
  // either way a "." followed only by zeros is cut off ("12.00" -> "12").
  static std::string floatToString(float flVal);
  static std::string floatToString(float flVal, std::string_view formatStr);
  // Coins and gems: 1500 -> "1.5K", 1234567 -> "1.23M", up to "Q" for 10^15;
  // below 1000 (negatives included) the plain integer.
  static std::string longToVisualStringAbbreviated(std::int64_t longVal);
  // The same steps for a double; below 1000 its default text (15 digits).
  static std::string doubleToVisualStringAbbreviated(double doubleVal);
  static bool HasDigitsAfterDecimal(float number);

  // --- text to numbers ---
  // Surrounding white space (tab to carriage return, space) and one leading
  // sign are allowed. An empty text gives 0; a malformed text throws
  // std::invalid_argument and one beyond the int range std::out_of_range,
  // both naming the text.
  static int parseToInt(std::string_view strVal);
  static bool tryParseToInt(std::string_view strVal, int& intVal);
  // Also accepts a decimal point, an exponent ("1.5e3"), "Infinity" and
  // "NaN"; parseToFloat also skips "," between the integer digits
  // ("1,234.5"). An empty text logs a warning and gives 0; otherwise as
  // parseToInt (a magnitude beyond the float range is std::out_of_range).
  static float parseToFloat(std::string_view strVal);
  static bool tryParseToFloat(std::string_view strVal, float& floatVal);
  // "Level 12" -> 12: the digits of the text joined (0 when there are none).
  static int extract_INT_FromString(std::string_view str);
  // "x1.5.2" -> 1.52: the digits and the first punctuation character met.
  static float extract_FLOAT_FromString(std::string_view str);
  // "1.1.01" -> 110001000; needs three dotted parts (std::invalid_argument).
  static int gameBundleVersionToInt(std::string_view dottedVersionNum);
  static std::vector<std::string> convertStringArrToListArr(std::span<const std::string> strArr);

  // --- durations and dates ---
  // Chest timers: "45sec", "5min 3sec" and "26h 5min" with smartFormatting,
  // always "<hours>h <minutes>min" without; negative durations count as zero.
  static std::string TimeSpanToHoursMinutes(TimeSpan timeSpan, bool smartFormatting);
  // "HH:MM:SS" of the hours (whole days dropped), minutes and seconds.
  static std::string minutesToTimer(int minutes);

  // "dd/MM/yyyy hh:mm:ss tt"; the parsers accept exactly that form and throw
  // std::invalid_argument (the try forms return false) on anything else,
  // impossible dates such as 31/02 included.
  static std::string DateTimeParseToString(const DateTime& dtTemp);
  static DateTime stringToDateTimeParse(std::string_view dtString);
  static bool tryStringToDateTimeParse(std::string_view dtString, DateTime& dtTime);
  // "yyyy/MM/dd HH:mm:ss".
  static std::string DateTimeParseToString_24h(const DateTime& dtTemp);
  static DateTime stringToDateTimeParse_24h(std::string_view dtString);
  static bool tryStringToDateTimeParse_24h(std::string_view dtString, DateTime& dtTime);
  // "yyyy-MM-dd HH:mm:ss:fffffff", written only.
  static std::string DateTimeParseToString_24h_Firebase(const DateTime& dtTemp);
};

}  // namespace Utilities
