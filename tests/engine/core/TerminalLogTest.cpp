/*
 * Checks the text a TerminalLog sends to its output stream, by default and in verbose mode. The
 * fixture gives each test an empty temporary file in place of the terminal. A test writes leveled
 * lines through the log, then compares everything the file holds with the exact text expected.
 * Flush() comes last, since that is when counted repeats are printed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/TerminalLog.h"

namespace {

using engine::LogLevel;
using engine::TerminalLog;

// What the terminal got, read back from a temporary file.
class TerminalLogTest : public ::testing::Test {
 protected:
  void SetUp() override { out_ = std::tmpfile(); }
  void TearDown() override { std::fclose(out_); }
  std::string Printed() {
    std::fflush(out_);
    std::rewind(out_);
    std::string text;
    // A line longer than 255 characters arrives in several pieces, which the loop joins again.
    // Reading must go on to the end of the file: only then does C allow the log to write to this
    // stream again without repositioning it.
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, out_)) text += buffer;
    return text;
  }
  std::FILE* out_ = nullptr;
};

TEST_F(TerminalLogTest, ByDefaultWarningsAndErrorsShowOnceAndRepeatsAreCountedAtTheEnd) {
  TerminalLog log(out_);
  log.AddRoutine("Max queued clips reached.");
  log.Write(LogLevel::Info, "Returning to main menu.");
  log.Write(LogLevel::Warning, "No free chest slot available");
  log.Write(LogLevel::Warning, "Max queued clips reached. Playing hit is omitted.");
  log.Write(LogLevel::Warning, "No free chest slot available");
  log.Write(LogLevel::Error, "Close button not found");
  log.Write(LogLevel::Warning, "No free chest slot available");
  EXPECT_EQ(Printed(), "[warning] No free chest slot available\n[error] Close button not found\n");
  // The same warning was written three times: one was shown and two were counted, hence "2 more
  // times". The error came once, so it gets no closing line, and neither does the routine one.
  log.Flush();
  EXPECT_EQ(Printed(),
            "[warning] No free chest slot available\n[error] Close button not found\n"
            "[warning] No free chest slot available (2 more times)\n");
}

TEST_F(TerminalLogTest, VerboseShowsEveryLineAsItComes) {
  TerminalLog log(out_);
  log.SetVerbose(true);
  log.AddRoutine("Max queued clips reached.");
  log.Write(LogLevel::Info, "Returning to main menu.");
  log.Write(LogLevel::Warning, "Max queued clips reached. Playing hit is omitted.");
  log.Write(LogLevel::Warning, "Max queued clips reached. Playing hit is omitted.");
  log.Flush();
  EXPECT_EQ(Printed(),
            "Returning to main menu.\n"
            "[warning] Max queued clips reached. Playing hit is omitted.\n"
            "[warning] Max queued clips reached. Playing hit is omitted.\n");
}

}  // namespace
