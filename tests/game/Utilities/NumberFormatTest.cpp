/*
 * Checks number formatting with tables of value, format and expected text, one table each for
 * integers, doubles and the general form. The first two go through Format, which takes standard
 * codes such as "n0" as well as custom patterns, and the third calls General with a limit on
 * significant digits. A last test checks that unsupported formats throw and that the message
 * quotes them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "Scripts/Utilities/NumberFormat.h"

using Utilities::NumberFormat;

namespace {

// Values stay 64-bit integers, since a double could not hold each of the 19 digits of the extreme
// case.
struct IntCase {
  std::int64_t value;
  const char* format;
  const char* expected;
};

struct DoubleCase {
  double value;
  const char* format;
  const char* expected;
};

// Float inputs widen to double without change, so the digits field is what tells the formatter how
// much of the value to show.
struct GeneralCase {
  double value;
  int digits;
  const char* expected;
};

}  // namespace

TEST(NumberFormat, IntegersInStandardAndCustomFormats) {
  // "D2" pads the digits and leaves the sign out of the count, so -5 becomes "-05". The smallest
  // 64-bit value has no positive counterpart in its type, so simply negating it would overflow. In
  // "0,.0K" the comma scales 1250 to 1.25, which then rounds to 1.3; in "0,000" the comma sits
  // between digits and groups instead.
  const std::vector<IntCase> cases = {
      {12345, "n0", "12,345"},
      {-1234567, "n0", "-1,234,567"},
      {0, "n0", "0"},
      {999, "N0", "999"},
      {1000, "n0", "1,000"},
      {1234, "n2", "1,234.00"},
      {1234, "N", "1,234.00"},
      {42, "F1", "42.0"},
      {5, "D2", "05"},
      {-5, "D2", "-05"},
      {123, "d2", "123"},
      {0, "D", "0"},
      {-42, "", "-42"},
      {std::numeric_limits<std::int64_t>::min(), "", "-9223372036854775808"},
      {std::numeric_limits<std::int64_t>::min(), "n0", "-9,223,372,036,854,775,808"},
      {12345, "G2", "1.2E+04"},
      {1234567, "#,##0", "1,234,567"},
      {5, "000", "005"},
      {5, "0,000", "0,005"},
      {5, "0.00", "5.00"},
      {1500000, "0,,", "2"},   // each trailing "," divides by 1000
      {1250, "0,.0K", "1.3K"},
      {7, "\\#0 'pts'", "#7 pts"},
  };
  for (const IntCase& c : cases) {
    EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.expected) << c.value << " with \"" << c.format << "\"";
  }
}

TEST(NumberFormat, DoublesRoundHalfAwayFromZeroOnTheirFifteenDigitText) {
  // Rounding starts from the value written with fifteen significant digits, not from its binary
  // form: 1.005 becomes 1.00500000000000, a true half, and goes up to 1.01. Optional "#" digits
  // vanish when zero, so 99.995 gives "100" and a zero under "#.##" gives no text. Rounding never
  // changes the suffix: 999.999 becomes "1000K".
  const std::vector<DoubleCase> cases = {
      {2.5, "n0", "3"},
      {-2.5, "n0", "-3"},
      {1234.5, "n0", "1,235"},
      {0.5, "n0", "1"},
      {5000.0, "n0", "5,000"},
      {-0.4, "n0", "0"},  // rounds to zero: no minus sign
      {-0.001, "0.00", "0.00"},
      {1.005, "0.##", "1.01"},  // binary 1.00499999999999989...
      {2.675, "F2", "2.68"},    // binary 2.67499999999999982...
      {0.125, "F2", "0.13"},
      {99.995, "0.##", "100"},
      {999.999, "0.##K", "1000K"},
      {1.5, "0.##", "1.5"},
      {1.0, "0.##", "1"},
      {12.5, "0.00", "12.50"},
      {0.5, "#.##", ".5"},
      {0.0, "#.##", ""},
      {1234.5678, "#,##0.0", "1,234.6"},
      {1234567.0, "N", "1,234,567.00"},
      {-1234.5, "F0", "-1235"},
      {0.001, "0.0#0", "0.001"},
      {12.3, "0.00 'pts'", "12.30 pts"},
      {12.3, "#,##0.00\"!\"", "12.30!"},
      {1e21, "n0", "1,000,000,000,000,000,000,000"},
      {1.0 / 3, "G", "0.333333333333333"},
      {std::numeric_limits<double>::quiet_NaN(), "n0", "NaN"},
      {std::numeric_limits<double>::infinity(), "0.##K", "Infinity"},
      {-std::numeric_limits<double>::infinity(), "F2", "-Infinity"},
  };
  for (const DoubleCase& c : cases) {
    EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.expected) << c.value << " with \"" << c.format << "\"";
  }
}

TEST(NumberFormat, DefaultTextKeepsItsSignificantDigitsAndSwitchesToExponentForm) {
  // Plain notation holds while the decimal exponent is at least -4 and below the digit limit. With
  // 7 digits, 9999999 (exponent 6) stays plain and 1e7 turns into "1E+07"; 0.0001 stays plain and
  // 0.00001 turns into "1E-05". Trailing zeros are dropped, and negative zero loses its sign.
  const std::vector<GeneralCase> cases = {
      {1.0f / 3.0f, 7, "0.3333333"},
      {123456789.0f, 7, "1.234568E+08"},
      {1e-07f, 7, "1E-07"},
      {12.5f, 7, "12.5"},
      {1e6f, 7, "1000000"},
      {9999999.0f, 7, "9999999"},
      {1e7f, 7, "1E+07"},
      {0.0001f, 7, "0.0001"},
      {0.00001f, 7, "1E-05"},
      {0.000015f, 7, "1.5E-05"},
      {0.1f, 7, "0.1"},
      {-0.5f, 7, "-0.5"},
      {0.0f, 7, "0"},
      {-0.0f, 7, "0"},
      {3.4028235e38f, 7, "3.402823E+38"},
      {0.1 + 0.2, 15, "0.3"},
      {1.0 / 3, 15, "0.333333333333333"},
      {123456789012345.0, 15, "123456789012345"},
      {1e15, 15, "1E+15"},
      {999999999999999.9, 15, "1E+15"},  // rounding carries into the exponent
      {1e-300, 15, "1E-300"},
      {-999.0, 15, "-999"},
      {std::numeric_limits<double>::quiet_NaN(), 15, "NaN"},
  };
  for (const GeneralCase& c : cases) {
    EXPECT_EQ(NumberFormat::General(c.value, c.digits), c.expected) << c.value << " in " << c.digits << " digits";
  }
  // "G" on a value that came from a float uses the float's seven digits.
  EXPECT_EQ(NumberFormat::Format(static_cast<double>(0.1f), "G", NumberFormat::FloatDigits), "0.1");
  // An empty format acts like "G" here. With fifteen digits the widened float would show as
  // 0.100000001490116.
  EXPECT_EQ(NumberFormat::Format(static_cast<double>(0.1f), "", NumberFormat::FloatDigits), "0.1");
  // A precision in the format replaces the default digit count.
  EXPECT_EQ(NumberFormat::Format(2.0 / 3, "G3"), "0.667");
}

TEST(NumberFormat, UnsupportedFormatsAreRejectedByName) {
  // "D2" is refused for doubles though integers accept it. The custom patterns fail on sections,
  // percent, exponents, an unclosed quote, a second decimal point and a backslash with nothing
  // after it.
  const std::vector<const char*> forDoubles = {"D2", "C2", "X", "P1", "0;(0)", "0%", "0.0E+0", "0.00'", "0.0.0",
                                               "0\\"};
  for (const char* format : forDoubles) {
    // Caught by hand because the message is checked too. The failure line is reached when nothing
    // is thrown, and an exception of another type escapes and fails the test.
    try {
      NumberFormat::Format(1.5, format);
      ADD_FAILURE() << "\"" << format << "\" was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(format), std::string::npos) << e.what();
    }
  }
  // The format is checked whatever the value is.
  EXPECT_THROW(NumberFormat::Format(std::numeric_limits<double>::quiet_NaN(), "D2"), std::invalid_argument);
  EXPECT_THROW(NumberFormat::Format(std::int64_t{5}, "C2"), std::invalid_argument);
  EXPECT_THROW(NumberFormat::Format(std::int64_t{5}, "0;0"), std::invalid_argument);
  // An "E" not followed by a zero is plain text.
  EXPECT_EQ(NumberFormat::Format(std::int64_t{5}, "0E"), "5E");
}
