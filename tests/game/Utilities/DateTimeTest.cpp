/*
 * Pins down the date and time types and their text forms: how a span splits into parts, how
 * calendar fields turn into ticks and Unix seconds, and which strings the parsers accept. Ticks
 * are ten-millionths of a second and are counted from the first day of year 1. Most tests are
 * plain value checks; the wall clock test replaces the engine's shared time source and has to put
 * it back. Writing and parsing are tested against each other, so a change to a format must be made
 * on both sides.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Scripts/Utilities/DateTime.h"
#include "Scripts/Utilities/StringUtilities.h"
#include "Scripts/Utilities/TimeSpan.h"
#include "engine/core/Time.h"

using Utilities::DateTime;
using Utilities::StringUtilities;
using Utilities::TimeSpan;

TEST(TimeSpan, ComponentsAndTotals) {
  // The nested sum is 1 day, 2 hours, 3 minutes and 4.5 seconds, or 93784.5 s in all.
  const TimeSpan span = TimeSpan::FromSeconds(((1 * 24 + 2) * 60 + 3) * 60 + 4.5);
  EXPECT_EQ(span.days(), 1);
  EXPECT_EQ(span.hours(), 2);
  EXPECT_EQ(span.minutes(), 3);
  EXPECT_EQ(span.seconds(), 4);
  EXPECT_EQ(span.milliseconds(), 500);
  // The totals cover the whole span: 1 day and 2 hours count as 26 hours here, while hours() gives
  // the 2 left over after the days.
  EXPECT_DOUBLE_EQ(span.totalHours(), 26 + 3 / 60.0 + 4.5 / 3600);
  EXPECT_DOUBLE_EQ(span.totalMinutes(), 26 * 60 + 3 + 4.5 / 60);

  const TimeSpan negative = TimeSpan::FromSeconds(-90);
  // Parts are cut toward zero and each keeps the sign: -90 s is -1 minute and -30 seconds, not -2
  // minutes and +30 seconds.
  EXPECT_EQ(negative.minutes(), -1);
  EXPECT_EQ(negative.seconds(), -30);
  EXPECT_LT(negative, TimeSpan::Zero());

  // Decimal seconds land on the tick they name, not the one below.
  EXPECT_EQ(TimeSpan::FromSeconds(0.3).ticks(), 3'000'000);
  // 1500 minutes are 25 hours: one day, with 1 hour left over.
  EXPECT_EQ(TimeSpan::FromMinutes(1500).hours(), 1);
  // Too large for the tick count, so it must throw instead of overflowing.
  EXPECT_THROW(TimeSpan::FromSeconds(1e300), std::out_of_range);
}

TEST(DateTime, CalendarFieldsUnixSecondsAndArithmetic) {
  // The last argument is the fraction in ticks: 1234567 stands for 0.1234567 s.
  const DateTime leap(2024, 2, 29, 23, 59, 58, 1234567);
  EXPECT_EQ(leap.year(), 2024);
  EXPECT_EQ(leap.month(), 2);
  EXPECT_EQ(leap.day(), 29);
  EXPECT_EQ(leap.hour(), 23);
  EXPECT_EQ(leap.minute(), 59);
  EXPECT_EQ(leap.second(), 58);
  EXPECT_EQ(leap.fractionTicks(), 1234567);
  // Two seconds carry the time over midnight and, as the 29th is the last day of a leap year's
  // February, into March.
  const DateTime next = leap + TimeSpan::FromSeconds(2);
  EXPECT_EQ(next.month(), 3);
  EXPECT_EQ(next.day(), 1);
  EXPECT_EQ(next - leap, TimeSpan::FromSeconds(2));
  EXPECT_LT(leap, next);

  EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1));
  EXPECT_EQ(DateTime::FromUnixSeconds(1700000000), DateTime(2023, 11, 14, 22, 13, 20));
  // The fraction is dropped, even one tick short of the next second. Before 1970 the same rule
  // leads away from zero: half a second before the epoch gives -1, not 0.
  EXPECT_EQ(DateTime(2023, 11, 14, 22, 13, 20, 9999999).ToUnixSeconds(), 1700000000);
  EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 5000000).ToUnixSeconds(), -1);  // rounded down
  // The two ends of the range: the last tick of year 9999 and tick 0 at the start of year 1.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 9999999).ticks(), DateTime::MaxTicks);
  EXPECT_EQ(DateTime(1, 1, 1).ticks(), 0);

  // Each constructor call has one field out of range; April 31 and February 29, 2023 show that the
  // day is checked against its month and year.
  EXPECT_THROW(DateTime(2023, 13, 1), std::out_of_range);
  EXPECT_THROW(DateTime(2023, 4, 31), std::out_of_range);
  EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime(2023, 1, 1, 24), std::out_of_range);
  EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
  // Both operands are valid, but the sum falls in year 10000, so the addition has to check the
  // range itself.
  EXPECT_THROW(DateTime(9999, 12, 31) + TimeSpan::FromHours(24), std::out_of_range);
}

TEST(DateTime, NowReadsTheEngineWallClock) {
  engine::Time::Reset();
  // A quarter of a second has an exact binary value, so it gives precisely 2,500,000 ticks.
  engine::Time::SetWallSource([] { return 1700000000.25; });
  const DateTime utc = DateTime::UtcNow();
  EXPECT_EQ(utc, DateTime(2023, 11, 14, 22, 13, 20, 2500000));
  engine::Time::AddWallOffset(60);
  // Now and UtcNow are separate readings; the difference is exact because the source stands still.
  EXPECT_EQ(DateTime::Now() - DateTime::UtcNow(), TimeSpan::FromSeconds(engine::Time::LocalOffsetSeconds()));
  EXPECT_EQ(DateTime::UtcNow() - utc, TimeSpan::FromSeconds(60));
  // The time source is shared by the whole test program, so it must not outlive this test.
  engine::Time::SetWallSource(nullptr);
  engine::Time::Reset();
}

TEST(DateTime, WritesTheThreeDateForms) {
  const DateTime afternoon(2023, 7, 4, 15, 5, 9, 1234567);
  // The 12-hour form puts the day first: 4 July becomes 04/07. Hour 15 is written as 03 PM.
  EXPECT_EQ(StringUtilities::DateTimeParseToString(afternoon), "04/07/2023 03:05:09 PM");
  EXPECT_EQ(StringUtilities::DateTimeParseToString_24h(afternoon), "2023/07/04 15:05:09");
  EXPECT_EQ(StringUtilities::DateTimeParseToString_24h_Firebase(afternoon), "2023-07-04 15:05:09:1234567");
  // Midnight and noon are the odd cases of the 12-hour clock: hour 0 is 12 AM and hour 12 is 12
  // PM.
  EXPECT_EQ(StringUtilities::DateTimeParseToString(DateTime(2023, 1, 2)), "02/01/2023 12:00:00 AM");
  EXPECT_EQ(StringUtilities::DateTimeParseToString(DateTime(2023, 1, 2, 12, 30)), "02/01/2023 12:30:00 PM");
  EXPECT_EQ(StringUtilities::DateTimeParseToString_24h(DateTime(5, 1, 2)), "0005/01/02 00:00:00");
  // The fraction is padded to seven digits, so 7 ticks are written as 0000007.
  EXPECT_EQ(StringUtilities::DateTimeParseToString_24h_Firebase(DateTime(2023, 1, 2, 3, 4, 5, 7)),
            "2023-01-02 03:04:05:0000007");
}

TEST(DateTime, ParsesExactlyTheWrittenForms) {
  // Every hour of a day survives both forms.
  for (int hour = 0; hour < 24; ++hour) {
    // The moment has no fraction, because neither form writes one and the comparison would fail.
    const DateTime moment(2024, 2, 29, hour, 7, 8);
    const std::string twelve = StringUtilities::DateTimeParseToString(moment);
    const std::string full = StringUtilities::DateTimeParseToString_24h(moment);
    EXPECT_EQ(StringUtilities::stringToDateTimeParse(twelve), moment) << twelve;
    EXPECT_EQ(StringUtilities::stringToDateTimeParse_24h(full), moment) << full;
  }
  // The parser takes the day half in small letters too, although the writer uses capitals.
  EXPECT_EQ(StringUtilities::stringToDateTimeParse("04/07/2023 03:05:09 pm"), DateTime(2023, 7, 4, 15, 5, 9));

  // Hours run from 01 to 12 here, so both 13 PM and 00 AM are refused. In 04/13/2023 the 13 is the
  // month.
  const std::vector<const char*> bad12 = {
      "31/02/2023 10:00:00 AM",   // no such day
      "29/02/2023 10:00:00 AM",   // not a leap year
      "4/07/2023 03:05:09 PM",    // one digit
      " 04/07/2023 03:05:09 PM",  // white space before
      "04/07/2023 03:05:09 PM ",  // and after
      "04/07/2023  03:05:09 PM",
      "04/07/2023 13:05:09 PM",
      "04/07/2023 00:05:09 AM",
      "04/07/2023 03:05:60 PM",
      "04/13/2023 03:05:09 PM",
      "04-07-2023 03:05:09 PM",
      "04/07/2023 03:05:09",
      "04/07/2023 03:05:09 XM",
      "04/07/23 03:05:09 PM",
      "",
  };
  for (const char* text : bad12) {
    // Starts from a date other than the default, so the check below proves that a failed parse
    // resets the result.
    DateTime parsed(2000, 1, 1);
    EXPECT_FALSE(StringUtilities::tryStringToDateTimeParse(text, parsed)) << text;
    EXPECT_EQ(parsed, DateTime()) << text;
    EXPECT_THROW(StringUtilities::stringToDateTimeParse(text), std::invalid_argument) << text;
  }
  const std::vector<const char*> bad24 = {
      "2023/07/04 24:00:00", "2023/7/04 10:00:00", "2023/07/04T10:00:00", "2023/02/30 10:00:00",
      "2023/07/04 10:00:00 AM", "2023/07/04 10:00",
  };
  for (const char* text : bad24) {
    DateTime parsed;
    EXPECT_FALSE(StringUtilities::tryStringToDateTimeParse_24h(text, parsed)) << text;
    EXPECT_THROW(StringUtilities::stringToDateTimeParse_24h(text), std::invalid_argument) << text;
  }
  DateTime parsed;
  EXPECT_TRUE(StringUtilities::tryStringToDateTimeParse_24h("2023/07/04 10:00:00", parsed));
  EXPECT_EQ(parsed, DateTime(2023, 7, 4, 10));

  // EXPECT_THROW cannot look at the text, so the exception is caught by hand: the message must
  // quote the input and name the part that is wrong.
  try {
    StringUtilities::stringToDateTimeParse("31/02/2023 10:00:00 AM");
    ADD_FAILURE() << "an impossible date was accepted";
  } catch (const std::invalid_argument& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("\"31/02/2023 10:00:00 AM\""), std::string::npos) << message;
    EXPECT_NE(message.find("day 31"), std::string::npos) << message;
  }
}
