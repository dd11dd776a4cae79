#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Utilities {

// The number texts of the game, always in the invariant culture ("." before
// decimals, "," between thousands), whatever the device or C locale says.
//
// Formats:
//  - "" or "G": the default text of the value (see General); "G<k>": k
//    significant digits in the same form.
//  - "N<k>"/"n<k>": k decimals, thousands separated by ","; "F<k>"/"f<k>": k
//    decimals, no separators ("N" and "F" alone mean two decimals).
//  - "D<k>"/"d<k>" (integers only): at least k digits, zero-padded.
//  - anything else is a custom format built of "0" (digit or zero), "#"
//    (digit if any), one ".", "," (thousands separator between placeholders,
//    or divide by 1000 for each "," right before the "." or the end of the
//    digits), literal characters, 'quoted' or "quoted" text and \x escapes.
//    Sections (";"), "%" and exponent parts are not supported and throw.
// Rounding is half away from zero. The value is first written with the
// significant digits of its own type (15 for a double, 7 for a float) and
// that decimal text is rounded, so 1.005 (stored as 1.00499999999999989...)
// gives "1.01" with "0.##", 1.005f gives "1.01" with "0.00", 2.4999998f gives
// "3" with "n0" and 16777216f gives "16,777,220". A result that rounds to
// zero is written without a minus sign.
// An unknown or unsupported format throws std::invalid_argument naming it.
class NumberFormat {
 public:
  static constexpr int FloatDigits = 7;
  static constexpr int DoubleDigits = 15;

  static std::string Format(std::int64_t value, std::string_view format);
  // defaultDigits is the precision of the value's type, FloatDigits when the
  // value came from a float and DoubleDigits for a double: every format starts
  // from the value rounded to it, and "" and "G" show exactly that.
  static std::string Format(double value, std::string_view format, int defaultDigits = DoubleDigits);

  // The default text: the value rounded to `digits` significant digits,
  // trailing zeros dropped, in fixed form when the rounded magnitude is at
  // least 0.0001 and below 10^digits, in exponent form otherwise ("1E+07",
  // "1.234568E+08", "1E-05").
  // Non-finite values are "NaN", "Infinity" and "-Infinity".
  static std::string General(double value, int digits);
};

}  // namespace Utilities
