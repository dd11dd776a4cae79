/*
 * Checks the texts StringUtilities makes from numbers and durations, and the numbers it reads back
 * from texts. Most tests are tables whose rows sit on both sides of a rule: a rounding step, a
 * change of unit, the range of a type or the edge of the accepted syntax. The integer and float
 * parsing tables run a text through the try form and the throwing form and compare the two, with
 * ExpectOutcome telling bad syntax from a value out of range. One test captures the debug log,
 * because an empty float text is reported there and not thrown.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "Scripts/Utilities/NumberFormat.h"
#include "Scripts/Utilities/StringUtilities.h"
#include "engine/core/Debug.h"

using Utilities::StringUtilities;
using Utilities::TimeSpan;

namespace {

// The expected result of a throwing parse: no exception, std::invalid_argument for bad syntax, or
// std::out_of_range for good syntax with too large a value.
enum class Outcome { Ok, Malformed, OutOfRange };

template <typename F>
void ExpectOutcome(Outcome outcome, const std::string& text, F&& parse) {
  // Only the kind of exception is checked and the parsed value is dropped, so callers compare the
  // value themselves. The text serves only for the failure message.
  switch (outcome) {
    case Outcome::Ok: EXPECT_NO_THROW(parse()) << '"' << text << '"'; break;
    case Outcome::Malformed: EXPECT_THROW(parse(), std::invalid_argument) << '"' << text << '"'; break;
    case Outcome::OutOfRange: EXPECT_THROW(parse(), std::out_of_range) << '"' << text << '"'; break;
  }
}

}  // namespace

TEST(StringUtilities, IntegerTexts) {
  EXPECT_EQ(StringUtilities::intToString(-1234567), "-1234567");
  // The smallest int has no positive counterpart, so a conversion that negated first would
  // overflow here.
  EXPECT_EQ(StringUtilities::intToString(std::numeric_limits<int>::min()), "-2147483648");
  EXPECT_EQ(StringUtilities::intToVisualString(12345, "n0"), "12,345");
  EXPECT_EQ(StringUtilities::intToVisualString(-12345, "n0"), "-12,345");
  // D2 pads with zeros to at least two digits.
  EXPECT_EQ(StringUtilities::intToVisualString(7, "D2"), "07");
}

TEST(StringUtilities, FloatTextsCutADecimalPointFollowedOnlyByZeros) {
  struct Case {
    float value;
    const char* format;  // nullptr: the default text
    const char* expected;
  };
  // The cut happens only when nothing but zeros follows the point: 12 gives "12.00" and then "12",
  // while 12.5 keeps its "12.50" with the last zero. Halves round away from zero, so 2.5 becomes 3
  // and -2.5 becomes -3. The default text keeps seven significant digits and turns to an exponent
  // from 1e7 upwards and at 0.00001, with 1e6 and 0.0001 still written plainly.
  const std::vector<Case> cases = {
      {12.0f, "0.00", "12"},
      {12.5f, "0.00", "12.50"},
      {5000.0f, "n0", "5,000"},
      {1234.5f, "n0", "1,235"},
      {2.5f, "n0", "3"},
      {-2.5f, "n0", "-3"},
      {3.0f, "F2", "3"},
      {1234.0f, "N2", "1,234"},
      {1234.25f, "N2", "1,234.25"},
      {0.05f, "0.0", "0.1"},
      {12.0f, "0.00K", "12.00K"},  // something other than zeros follows the point
      {12.5f, nullptr, "12.5"},
      {100.0f, nullptr, "100"},
      {1.0f / 3.0f, nullptr, "0.3333333"},
      {123456789.0f, nullptr, "1.234568E+08"},
      {1e-07f, nullptr, "1E-07"},
      {1e6f, nullptr, "1000000"},
      {1e7f, nullptr, "1E+07"},
      {0.0001f, nullptr, "0.0001"},
      {0.00001f, nullptr, "1E-05"},
  };
  for (const Case& c : cases) {
    // A null format selects the overload without a format, which has its own rules for exponents.
    const std::string text =
        c.format ? StringUtilities::floatToString(c.value, c.format) : StringUtilities::floatToString(c.value);
    EXPECT_EQ(text, c.expected) << c.value << " with " << (c.format ? c.format : "no format");
  }

  struct DigitsCase {
    float value;
    bool expected;
  };
  // The expected answers match the default text and not the value: 1e-5 is written "1E-05",
  // without a point, and counts as having no decimals, although it is not a whole number.
  const std::vector<DigitsCase> digits = {
      {12.5f, true}, {12.0f, false}, {1e-5f, false}, {1.5e-5f, true}, {1e7f, false}, {-0.25f, true}};
  for (const DigitsCase& c : digits) {
    EXPECT_EQ(StringUtilities::HasDigitsAfterDecimal(c.value), c.expected) << c.value;
  }
}

// A float is rounded to its own seven significant digits before the format
// rounds it again; a double keeps fifteen, so the same numbers differ there.
TEST(StringUtilities, FloatTextsRoundToSevenDigitsBeforeTheFormat) {
  struct Case {
    float value;
    const char* format;
    const char* asFloat;
    const char* asDouble;  // the float's exact value formatted as a double (no zeros cut)
  };
  // For 2.4999998 the seven-digit step gives 2.500000, which n0 then rounds up to 3, while the
  // double is still below the half and gives 2. In the same way 16777216 has eight digits and
  // becomes 16777220 before the separators are added.
  const std::vector<Case> cases = {
      {1.005f, "0.00", "1.01", "1.00"},    // 1.00499999523...
      {0.005f, "0.00", "0.01", "0.00"},    // 0.00499999988...
      {2.4999998f, "n0", "3", "2"},
      {16777216.0f, "n0", "16,777,220", "16,777,216"},
      {0.125f, "0.00", "0.13", "0.13"},    // exact in binary: half away from zero either way
      {-1.005f, "0.00", "-1.01", "-1.00"},
      {123456.7f, "n1", "123,456.7", "123,456.7"},  // 123456.703125: seven digits keep the .7
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringUtilities::floatToString(c.value, c.format), c.asFloat) << c.value << " with " << c.format;
    // Widening a float to double is exact, so the difference comes from the formatting alone.
    // Calling the formatter directly also skips the cutting of zeros, which is why "1.00" stays
    // whole.
    EXPECT_EQ(Utilities::NumberFormat::Format(static_cast<double>(c.value), c.format), c.asDouble)
        << c.value << " as a double with " << c.format;
  }
}

TEST(StringUtilities, AbbreviationsOfCoinsAndGems) {
  struct Case {
    std::int64_t value;
    const char* expected;
  };
  // The unit is chosen before rounding to two decimals: 999999 is still in the thousands, and
  // 999.999 then rounds to "1000K" instead of moving up to "1M". 1004 gives 1.004 and loses its
  // decimals, 1005 gives 1.005 and rounds up to 1.01. Q is the last unit, so larger values just
  // get more digits before it. The smallest value is printed in full, as negative numbers are not
  // shortened.
  const std::vector<Case> cases = {
      {0, "0"},
      {-999, "-999"},
      {999, "999"},
      {1000, "1K"},
      {1004, "1K"},
      {1005, "1.01K"},
      {1500, "1.5K"},
      {99995, "100K"},
      {999999, "1000K"},
      {1000000, "1M"},
      {1234567, "1.23M"},
      {1000000000, "1B"},
      {2500000000000, "2.5T"},
      {1000000000000000, "1Q"},
      {std::numeric_limits<std::int64_t>::max(), "9223.37Q"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringUtilities::longToVisualStringAbbreviated(c.value), c.expected) << c.value;
  }

  struct DoubleCase {
    double value;
    const char* expected;
  };
  // Values below a thousand keep up to fifteen significant digits, and -5000 stays unshortened as
  // in the integer form.
  const std::vector<DoubleCase> doubles = {
      {999.5, "999.5"},  {0.1, "0.1"},     {-5000.0, "-5000"}, {12.345678901234567, "12.3456789012346"},
      {1500.0, "1.5K"},  {1005.0, "1.01K"}, {1e18, "1000Q"},   {999999.0, "1000K"},
  };
  for (const DoubleCase& c : doubles) {
    EXPECT_EQ(StringUtilities::doubleToVisualStringAbbreviated(c.value), c.expected) << c.value;
  }
}

TEST(StringUtilities, ParsingIntegers) {
  struct Case {
    const char* text;
    Outcome outcome;
    int value;
  };
  // Blanks around the number and one leading sign are accepted; blanks inside, separators,
  // fractions and hex prefixes are not. A well-formed number beyond the int range is out of range
  // however long it is.
  const std::vector<Case> cases = {
      {"42", Outcome::Ok, 42},
      {" -17 ", Outcome::Ok, -17},
      {"+5", Outcome::Ok, 5},
      {"\t8\n", Outcome::Ok, 8},
      {"007", Outcome::Ok, 7},
      {"2147483647", Outcome::Ok, 2147483647},
      {"-2147483648", Outcome::Ok, std::numeric_limits<int>::min()},
      {"2147483648", Outcome::OutOfRange, 0},
      {"-99999999999999999999", Outcome::OutOfRange, 0},
      {"12a", Outcome::Malformed, 0},
      {"1 2", Outcome::Malformed, 0},
      {" ", Outcome::Malformed, 0},
      {"-", Outcome::Malformed, 0},
      {"--1", Outcome::Malformed, 0},
      {"1.5", Outcome::Malformed, 0},
      {"1,000", Outcome::Malformed, 0},
      {"0x10", Outcome::Malformed, 0},
  };
  for (const Case& c : cases) {
    // No row expects -1, so the check below proves that a failed try parse sets the output to 0
    // and does not leave it alone.
    int value = -1;
    EXPECT_EQ(StringUtilities::tryParseToInt(c.text, value), c.outcome == Outcome::Ok) << '"' << c.text << '"';
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    ExpectOutcome(c.outcome, c.text, [&] { return StringUtilities::parseToInt(c.text); });
    if (c.outcome == Outcome::Ok) {
      EXPECT_EQ(StringUtilities::parseToInt(c.text), c.value);
    }
  }
  // The two forms part ways on an empty text: the throwing form gives 0 without an exception, the
  // try form refuses it. A single blank, in the table above, is malformed for both.
  EXPECT_EQ(StringUtilities::parseToInt(""), 0);
  int value = -1;
  EXPECT_FALSE(StringUtilities::tryParseToInt("", value));
  try {
    StringUtilities::parseToInt("12a");
    ADD_FAILURE() << "\"12a\" was accepted";
  } catch (const std::invalid_argument& e) {
    // The message has to quote the offending text, so that a log tells which input failed.
    EXPECT_NE(std::string(e.what()).find("\"12a\""), std::string::npos) << e.what();
  }
}

TEST(StringUtilities, ParsingFloats) {
  struct Case {
    const char* text;
    Outcome outcome;
    float value;
    bool tryAccepts;  // the try form takes no thousands separators
  };
  const float inf = std::numeric_limits<float>::infinity();
  // Too small a value is not an error: 1e-50 becomes 0. Too large a one is, so 1e39 is out of
  // range while the word Infinity is accepted. A zero with a huge exponent is still zero. A comma
  // is allowed between digits by the throwing form, as in "1,234.5", but not at the start.
  const std::vector<Case> cases = {
      {"1.5", Outcome::Ok, 1.5f, true},
      {" -2.25 ", Outcome::Ok, -2.25f, true},
      {"1e3", Outcome::Ok, 1000.0f, true},
      {"1.5E-2", Outcome::Ok, 0.015f, true},
      {"+3", Outcome::Ok, 3.0f, true},
      {".5", Outcome::Ok, 0.5f, true},
      {"5.", Outcome::Ok, 5.0f, true},
      {"0.1", Outcome::Ok, 0.1f, true},
      {"3.4028235e38", Outcome::Ok, FLT_MAX, true},
      {"1e-50", Outcome::Ok, 0.0f, true},
      {"0e99999999", Outcome::Ok, 0.0f, true},
      {"Infinity", Outcome::Ok, inf, true},
      {"-infinity", Outcome::Ok, -inf, true},
      {"1,234.5", Outcome::Ok, 1234.5f, false},
      {"1e39", Outcome::OutOfRange, 0.0f, false},
      {"-1e39", Outcome::OutOfRange, 0.0f, false},
      {"1e", Outcome::Malformed, 0.0f, false},
      {".", Outcome::Malformed, 0.0f, false},
      {"abc", Outcome::Malformed, 0.0f, false},
      {"1.2.3", Outcome::Malformed, 0.0f, false},
      {"1.5f", Outcome::Malformed, 0.0f, false},
      {",5", Outcome::Malformed, 0.0f, false},
      {"0x1p3", Outcome::Malformed, 0.0f, false},
  };
  for (const Case& c : cases) {
    float value = -1;
    EXPECT_EQ(StringUtilities::tryParseToFloat(c.text, value), c.tryAccepts) << '"' << c.text << '"';
    // The output is compared only when the try form accepts. "1,234.5" is why this has its own
    // flag: the outcome is Ok, yet the try form refuses it.
    if (c.tryAccepts) {
      EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
    ExpectOutcome(c.outcome, c.text, [&] { return StringUtilities::parseToFloat(c.text); });
    if (c.outcome == Outcome::Ok) {
      EXPECT_EQ(StringUtilities::parseToFloat(c.text), c.value) << '"' << c.text << '"';
    }
  }
  // NaN is unequal even to itself, so it cannot be a row of the table and needs isnan.
  float nan = 0;
  EXPECT_TRUE(StringUtilities::tryParseToFloat("NaN", nan));
  EXPECT_TRUE(std::isnan(nan));
}

TEST(StringUtilities, EmptyFloatTextLogsAWarningAndGivesZero) {
  engine::Debug::Capture capture;
  EXPECT_EQ(StringUtilities::parseToFloat(""), 0.0f);
  // Counting the lines first rules out a second message besides the expected warning.
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "<color=red>strVal is Empty</color>"));
  // Cleared so that the final check covers only the next two calls: a normal text and an empty
  // text in the try form must both stay silent.
  capture.Clear();
  StringUtilities::parseToFloat("2.5");
  float value = 0;
  StringUtilities::tryParseToFloat("", value);
  EXPECT_TRUE(capture.lines().empty());
}

TEST(StringUtilities, ExtractingNumbersFromText) {
  // The digits of the whole text are joined, so "a1b2c3" gives 123 and not 1. A minus sign is
  // dropped like other characters, and no digits at all gives 0. The joined digits can still
  // exceed an int, which throws.
  EXPECT_EQ(StringUtilities::extract_INT_FromString("Level 12"), 12);
  EXPECT_EQ(StringUtilities::extract_INT_FromString("a1b2c3"), 123);
  EXPECT_EQ(StringUtilities::extract_INT_FromString("-5"), 5);
  EXPECT_EQ(StringUtilities::extract_INT_FromString("no digits"), 0);
  EXPECT_THROW(StringUtilities::extract_INT_FromString("x99999999999"), std::out_of_range);

  // Of the punctuation marks only the first is kept: "x1.5.2" becomes "1.52". In the last case
  // below the minus comes first and takes that place, so the point is lost and the remainder is no
  // number.
  EXPECT_FLOAT_EQ(StringUtilities::extract_FLOAT_FromString("x1.5.2"), 1.52f);
  EXPECT_FLOAT_EQ(StringUtilities::extract_FLOAT_FromString("Level 12"), 12.0f);
  EXPECT_FLOAT_EQ(StringUtilities::extract_FLOAT_FromString("$1.5"), 1.5f);  // "$" is a symbol, not punctuation
  EXPECT_FLOAT_EQ(StringUtilities::extract_FLOAT_FromString("+2.5"), 2.5f);
  EXPECT_EQ(StringUtilities::extract_FLOAT_FromString("none"), 0.0f);
  EXPECT_THROW(StringUtilities::extract_FLOAT_FromString("v2-1.5"), std::invalid_argument);  // "2-15"
}

TEST(StringUtilities, BundleVersionNumbers) {
  struct Case {
    const char* text;
    int expected;
  };
  // The second and third parts are scaled by their digit count to fill four digits: 1 counts as
  // 1000, 12 as 1200, 150 as 1500. The second is then multiplied by 10000, giving 12 * 1000000 for
  // "1.12.3". Parts are read as numbers first, so "01" counts as 1. An empty part is 0 and a
  // fourth part is ignored.
  const std::vector<Case> cases = {
      {"1.1.01", 1 * 100000000 + 1 * 10000000 + 1 * 1000},
      {"1.12.3", 100000000 + 12 * 1000000 + 3 * 1000},
      {"2.0.150", 200000000 + 150 * 10},
      {"0.1234.5678", 1234 * 10000 + 5678},
      {"1.2.3.4", 100000000 + 2 * 10000000 + 3 * 1000},
      {"1..3", 100000000 + 3 * 1000},
  };
  for (const Case& c : cases) EXPECT_EQ(StringUtilities::gameBundleVersionToInt(c.text), c.expected) << c.text;
  EXPECT_THROW(StringUtilities::gameBundleVersionToInt("1.2"), std::invalid_argument);
  EXPECT_THROW(StringUtilities::gameBundleVersionToInt("1.x.3"), std::invalid_argument);
  // 22 * 100000000 is 2200000000, above the largest int of 2147483647.
  EXPECT_THROW(StringUtilities::gameBundleVersionToInt("22.0.0"), std::out_of_range);
}

TEST(StringUtilities, ConvertsAnArrayToANewList) {
  const std::string array[] = {"b", "a", "b"};
  std::vector<std::string> list = StringUtilities::convertStringArrToListArr(array);
  EXPECT_EQ(list, (std::vector<std::string>{"b", "a", "b"}));
  // Changing the list must leave the array as it was, so the elements are copies.
  list[0] = "changed";
  EXPECT_EQ(array[0], "b");
}

TEST(StringUtilities, DurationTexts) {
  struct Case {
    TimeSpan span;
    bool smart;
    const char* expected;
  };
  // The smart form picks its units by size: seconds below a minute, minutes and seconds below an
  // hour, then hours and minutes. The other form stays with hours and minutes, so 45 seconds shows
  // as zero. Hours are not split into days: 3 days, 2 hours and 7 minutes give 3 * 24 + 2 = 74h.
  // Fractions are cut, so 59.9 does not reach a minute, and negative spans show as zero.
  const std::vector<Case> cases = {
      {TimeSpan::FromSeconds(45), true, "45sec"},
      {TimeSpan::FromSeconds(59.9), true, "59sec"},
      {TimeSpan::FromSeconds(5 * 60 + 3), true, "5min 3sec"},
      {TimeSpan::FromSeconds(60), true, "1min 0sec"},
      {TimeSpan::FromHours(1), true, "1h 0min"},
      {TimeSpan::FromMinutes(26 * 60 + 5), true, "26h 5min"},
      {TimeSpan::FromMinutes(3 * 24 * 60 + 2 * 60 + 7), false, "74h 7min"},
      {TimeSpan::FromSeconds(45), false, "0h 0min"},
      {TimeSpan::FromSeconds(-30), true, "0sec"},
      {TimeSpan::FromHours(-2), false, "0h 0min"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringUtilities::TimeSpanToHoursMinutes(c.span, c.smart), c.expected)
        << c.span.totalSeconds() << " s, smart " << c.smart;
  }

  // Unlike the texts above, the timer wraps at a day: 25 hours leave one.
  EXPECT_EQ(StringUtilities::minutesToTimer(1500), "01:00:00");  // 25 hours: the whole day is dropped
  EXPECT_EQ(StringUtilities::minutesToTimer(0), "00:00:00");
  EXPECT_EQ(StringUtilities::minutesToTimer(61), "01:01:00");
  EXPECT_EQ(StringUtilities::minutesToTimer(1439), "23:59:00");
}
