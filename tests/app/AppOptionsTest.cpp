/*
 * Checks how the command line becomes options and how the program ends when that fails. Good input
 * is tested on the parser alone, while bad input and the help text go through the whole entry
 * point with string streams, so that exit code and messages are checked together.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/AppMain.h"
#include "app/AppOptions.h"
#include "app/ExitCode.h"

using app::AppOptions;

TEST(AppOptionsTest, ReadsEveryOptionInBothForms) {
  // Mixes "--name value" with "--name=value"; a lone "-" must pass as a value and not as an
  // unknown option.
  const auto r = AppOptions::Parse(std::vector<std::string>{"--headless", "--save-dir", "/tmp/s", "--data-dir=/tmp/d",
                                                            "--seed", "42", "--script=-", "--screenshot", "out.png",
                                                            "--dev"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.saveDir, "/tmp/s");
  EXPECT_EQ(r.options.dataDir, "/tmp/d");
  ASSERT_TRUE(r.options.seed.has_value());
  EXPECT_EQ(*r.options.seed, 42u);
  EXPECT_EQ(r.options.script, "-");
  EXPECT_EQ(r.options.screenshot, "out.png");
  EXPECT_TRUE(r.options.dev);
  EXPECT_FALSE(r.options.help);
  // A separate parse shows that dev stays off unless it is asked for.
  EXPECT_FALSE(AppOptions::Parse(std::vector<std::string>{"--headless"}).options.dev);
}

TEST(AppOptionsTest, SeedDefaultsToOneHeadlessOnly) {
  AppOptions headless;
  headless.headless = true;
  EXPECT_EQ(app::AppMain::SeedFor(headless), 1u);
  // An explicit 0 must be kept: the seed is an optional, so 0 differs from "not given" and must
  // not fall back to 1.
  headless.seed = 0;
  EXPECT_EQ(app::AppMain::SeedFor(headless), 0u);
  // This is 2^64 - 1, the largest seed that fits; the 20 nines in the next test are beyond it and
  // must be refused.
  EXPECT_EQ(*AppOptions::Parse(std::vector<std::string>{"--seed", "18446744073709551615"}).options.seed,
            18446744073709551615u);
}

// Each bad command line fails with exit code 2 and a message naming the option at fault.
TEST(AppOptionsTest, BadOptionsExitTwoNamingTheOption) {
  struct Case {
    std::vector<std::string> args;
    std::string named;
  };
  // Covers unknown names, stray words, missing or empty values, malformed seeds, values given to
  // plain switches, and a data folder that does not exist.
  const std::vector<Case> cases = {
      {{"--bogus"}, "--bogus"},
      {{"-x"}, "-x"},
      {{"stray"}, "stray"},
      {{"--headless", "--seed"}, "--seed"},
      {{"--seed", "abc"}, "--seed"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "12x"}, "--seed"},
      {{"--seed", "99999999999999999999"}, "--seed"},
      {{"--save-dir"}, "--save-dir"},
      {{"--data-dir"}, "--data-dir"},
      {{"--script"}, "--script"},
      {{"--script="}, "--script"},
      {{"--screenshot"}, "--screenshot"},
      {{"--headless=yes"}, "--headless"},
      {{"--dev=1"}, "--dev"},
      {{"--headless", "--data-dir", "/nonexistent/mergekeep-data"}, "--data-dir"},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv{"mergekeep"};
    // The pointers borrow the strings of the case, which outlives the call.
    for (const auto& a : c.args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    std::istringstream in;
    const int code = app::AppMain::Run(static_cast<int>(argv.size()), argv.data(), nullptr, {&out, &err, &in});
    EXPECT_EQ(code, app::kExitUsage) << c.args.front();
    EXPECT_NE(err.str().find(c.named), std::string::npos) << "message: " << err.str();
  }
}

TEST(AppOptionsTest, HelpPrintsUsageAndSucceeds) {
  const char* argv[] = {"mergekeep", "--help"};
  std::ostringstream out, err;
  std::istringstream in;
  EXPECT_EQ(app::AppMain::Run(2, argv, nullptr, {&out, &err, &in}), app::kExitOk);
  EXPECT_NE(out.str().find("--headless"), std::string::npos);
  EXPECT_NE(out.str().find("--screenshot"), std::string::npos);
  // Help that was asked for is normal output, so the error stream must stay empty.
  EXPECT_TRUE(err.str().empty());
}
