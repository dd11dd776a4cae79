/*
 * Checks how AppOptions::Parse turns an argument list into the notification fields, and how it
 * words a refusal. Accepted lines are judged by the parsed options after ok() has been confirmed.
 * Refused ones are judged by the complete error string, so changing a message's wording breaks a
 * case here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace {

using app::AppOptions;

TEST(NotifyOptions, TheHelpersCommandLineIsReadWhole) {
  // No shell is involved: the quotes, the semicolon and $(x) must come out exactly as they went
  // in.
  const auto r = AppOptions::Parse({"--notify-at", "1800000000", "--title", "Ready; $(x)", "--body", "Come \"now\""});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.notifyAt, 1800000000);
  EXPECT_EQ(r.options.notifyTitle, "Ready; $(x)");
  EXPECT_EQ(r.options.notifyBody, "Come \"now\"");

  // A value may also be joined with '='. The hex title is kept as its digits, 4d6b, and not
  // decoded by the parser.
  const auto hex = AppOptions::Parse({"--notify-at=5", "--title-hex", "4d6b"});
  ASSERT_TRUE(hex.ok()) << hex.error;
  EXPECT_EQ(hex.options.notifyTitleHex, "4d6b");
  // notifyAt is an optional, so a line without the option stays distinct from one asking for time
  // 0.
  EXPECT_FALSE(AppOptions::Parse({"--headless"}).options.notifyAt.has_value());
}

TEST(NotifyOptions, IncompleteOrContradictoryHelperLinesNameTheirFault) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"--title", "t"}, "options --title and --body go with --notify-at"},
      {{"--body-hex", "41"}, "options --title and --body go with --notify-at"},
      {{"--notify-at", "10"}, "option --notify-at needs one --title (or --title-hex)"},
      {{"--notify-at", "10", "--title", "t", "--title-hex", "74"}, "option --notify-at needs one --title (or --title-hex)"},
      {{"--notify-at", "10", "--title", "t", "--body", "b", "--body-hex", "62"},
       "option --notify-at takes --body or --body-hex, not both"},
      {{"--notify-at", "-5", "--title", "t"}, "option --notify-at needs a Unix time in whole seconds, got '-5'"},
      {{"--notify-at", "soon", "--title", "t"}, "option --notify-at needs a Unix time in whole seconds, got 'soon'"},
      {{"--notify-at", "99999999999999999999", "--title", "t"},
       "option --notify-at needs a Unix time in whole seconds, got '99999999999999999999'"},
      {{"--notify-at"}, "option --notify-at needs a value"},
  };
  for (const Case& c : cases) {
    const auto r = AppOptions::Parse(c.args);
    EXPECT_EQ(r.error, c.error) << c.args[0];
  }
}

}  // namespace
