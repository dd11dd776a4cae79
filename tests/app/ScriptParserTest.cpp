/*
 * Feeds short scripts to ScriptParser and checks the commands or the error text that come back.
 * Parse takes the text and the name to put in messages; Load fetches the text from a path, or from
 * the given stream when the path is "-". Both give a result with ok(), error and commands, where a
 * command's data sits in fields such as name, x, count or expected, depending on its kind. Good
 * scripts pin those fields, and tables of bad ones pin the message, the line number and the limits
 * on size and nesting.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptParser.h"

using app::ScriptCommand;
using app::ScriptParser;
using Kind = ScriptCommand::Kind;

// Thirteen script lines give eleven commands, since the comment and the blank line at the top are
// dropped. The trailing comment and the CR LF line end must not leak into the words next to them.
TEST(ScriptParserTest, ReadsCommandsSkippingCommentsAndBlankLines) {
  const auto r = ScriptParser::Parse(
      "# a scenario\n"
      "\n"
      "wait 0.5   # half a second\n"
      "frames 3\r\n"
      "click \"Close Button\"\n"
      "tap 540 -20.5\n"
      "scroll DemoList -0.25\n"
      "clock -3600\n"
      "pause\n"
      "expect chests.0.type == Rare\n"
      "expect demo.status != \"Clicked # 1\"\n"
      "expect deck == [1, 2]\n"
      "quit\n",
      "s.txt");
  ASSERT_TRUE(r.ok()) << r.error;
  // An ASSERT, because the checks below index into commands and back() needs a list that is not
  // empty.
  ASSERT_EQ(r.commands.size(), 11u);
  EXPECT_EQ(r.commands.back().kind, Kind::Quit);
  EXPECT_EQ(r.commands[0].kind, Kind::Wait);
  EXPECT_EQ(r.commands[0].line, 3);
  EXPECT_DOUBLE_EQ(r.commands[0].x, 0.5);
  EXPECT_EQ(r.commands[1].count, 3);
  EXPECT_EQ(r.commands[2].name, "Close Button");
  EXPECT_DOUBLE_EQ(r.commands[3].y, -20.5);
  EXPECT_EQ(r.commands[4].name, "DemoList");
  // A lone number goes into x whatever the command calls it: DY for scroll, SECONDS for wait and
  // clock.
  EXPECT_DOUBLE_EQ(r.commands[4].x, -0.25);
  EXPECT_DOUBLE_EQ(r.commands[5].x, -3600);
  EXPECT_EQ(r.commands[6].kind, Kind::Pause);
  // A bare word is a string, a quoted one keeps its '#', the rest of the line is one JSON value.
  EXPECT_EQ(r.commands[7].expected, "Rare");
  EXPECT_EQ(r.commands[8].expected, "Clicked # 1");
  EXPECT_EQ(r.commands[8].op, app::ExpectOp::NotEqual);
  EXPECT_EQ(r.commands[9].name, "deck");
  // Compared as parsed JSON, so the space in the script's [1, 2] makes no difference.
  EXPECT_EQ(r.commands[9].expected, nlohmann::ordered_json::parse("[1,2]"));
  EXPECT_EQ(r.commands[9].line, 12);
}

// Every fault names the file and the line it is on, and what is wrong there.
TEST(ScriptParserTest, WaitForHasADefaultTimeAndPathsAreOneWord) {
  const auto r = ScriptParser::Parse("waitfor BattleButton\nwaitfor CollectButton 2.5\ntryclick DeckSlot_1/mergeActiveButton\n",
                                     "s.txt");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.commands.size(), 3u);
  EXPECT_EQ(r.commands[0].kind, Kind::WaitFor);
  // With no time given the command carries 30 in x; a second word, as in the next check, replaces
  // it.
  EXPECT_DOUBLE_EQ(r.commands[0].x, 30);
  EXPECT_DOUBLE_EQ(r.commands[1].x, 2.5);
  EXPECT_EQ(r.commands[2].kind, Kind::TryClick);
  EXPECT_EQ(r.commands[2].name, "DeckSlot_1/mergeActiveButton");
}

TEST(ScriptParserTest, ErrorsNameFileLineAndProblem) {
  struct Case {
    std::string script;
    std::string message;
  };
  // The number rows include nan, which parses as a double but is refused, and 1e999, which is
  // beyond a double's range.
  const std::vector<Case> cases = {
      {"wait 1\njump 3\n", "script t.txt:2: unknown command 'jump'"},
      {"# comment\n\nwait\n", "script t.txt:3: 'wait' takes 1 argument"},
      {"click A B\n", "script t.txt:1: 'click' takes 1 argument"},
      {"state now\n", "script t.txt:1: 'state' takes 0 arguments"},
      {"wait soon\n", "script t.txt:1: SECONDS must be a number, got 'soon'"},
      {"wait -1\n", "script t.txt:1: SECONDS must not be negative"},
      {"wait nan\n", "script t.txt:1: SECONDS must be a number"},
      {"frames 2.5\n", "script t.txt:1: N must be a whole number"},
      {"tap 10\n", "script t.txt:1: 'tap' takes 2 arguments"},
      {"tap 10 y\n", "script t.txt:1: Y must be a number"},
      {"scroll List up\n", "script t.txt:1: DY must be a number"},
      {"clock 1e999\n", "script t.txt:1: SECONDS must be a number"},
      {"expect a.b ~ 3\n", "script t.txt:1: unknown comparison '~'"},
      {"expect a.b ==\n", "script t.txt:1: 'expect' takes 3 or more arguments"},
      {"text \"Open\n", "script t.txt:1: unterminated quoted word"},
      {"click \"\"\n", "script t.txt:1: 'click' needs a non-empty NAME"},
      {"waitfor\n", "script t.txt:1: 'waitfor' takes 1 argument"},
      {"waitfor A 1 2\n", "script t.txt:1: 'waitfor' takes 1 argument"},
      {"waitfor A -2\n", "script t.txt:1: SECONDS must not be negative"},
      {"tryclick\n", "script t.txt:1: 'tryclick' takes 1 argument"},
  };
  for (const Case& c : cases) {
    const auto r = ScriptParser::Parse(c.script, "t.txt");
    EXPECT_FALSE(r.ok()) << c.script;
    // One bad line voids the whole script: in the first case the good "wait 1" before "jump 3" is
    // not handed back either.
    EXPECT_TRUE(r.commands.empty());
    // Comparing just the first message.size() characters lets an error go on with more detail. An
    // error shorter than the message still fails, as substr then returns the shorter text.
    EXPECT_EQ(r.error.substr(0, c.message.size()), c.message) << "got: " << r.error;
  }
}

TEST(ScriptParserTest, LoadNamesAnUnreadableFileAndStandardInput) {
  std::istringstream none;
  EXPECT_EQ(ScriptParser::Load("/nonexistent/x.txt", none).error, "script /nonexistent/x.txt: cannot be read");
  std::istringstream in("wait 1\nbogus\n");
  // With "-" the text comes from the stream, and the message says stdin where a path would stand.
  EXPECT_EQ(ScriptParser::Load("-", in).error, "script stdin:2: unknown command 'bogus'");
}

// What reaches the parser from outside is bounded and named: a directory, an
// oversized file or stream, a byte-order mark, a value nested too deep.
TEST(ScriptParserTest, OutsideInputThatIsNoScriptGetsAClearAnswer) {
  namespace fs = std::filesystem;
  // Test runs of other checkouts share the temporary folder.
  const fs::path dir = fs::path(::testing::TempDir()) / ("mergekeep_script_inputs_" + std::to_string(::getpid()));
  // Process ids come round again, so leftovers under the same name are cleared first. The
  // directory made next is itself called scripts.txt, so its name alone would pass for a script.
  fs::remove_all(dir);
  fs::create_directories(dir / "scripts.txt");
  std::istringstream none;
  EXPECT_EQ(ScriptParser::Load((dir / "scripts.txt").string(), none).error,
            "script " + (dir / "scripts.txt").string() + ": is a directory, not a script file");

  // One byte over the limit, and a single comment line from end to end, so its size is the one
  // thing to object to.
  const std::string huge(ScriptParser::kMaxScriptBytes + 1, '#');
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Load opens it.
  std::ofstream(dir / "huge.txt", std::ios::binary) << huge;
  const auto fromFile = ScriptParser::Load((dir / "huge.txt").string(), none);
  EXPECT_NE(fromFile.error.find(": larger than 16 MB"), std::string::npos) << fromFile.error;
  std::istringstream endless(huge);
  EXPECT_EQ(ScriptParser::Load("-", endless).error, "script stdin: larger than 16 MB, more than a script may hold");
  // A device that never ends stops at the limit too.
  EXPECT_EQ(ScriptParser::Load("/dev/zero", none).error, "script /dev/zero: larger than 16 MB, more than a script may hold");
  // Just under the limit is a script (of comments).
  std::istringstream fits(huge.substr(1));
  // Without its first character the text is exactly kMaxScriptBytes long, so the limit itself is
  // still allowed.
  EXPECT_TRUE(ScriptParser::Load("-", fits).ok());
  fs::remove_all(dir);

  // These are 300 real levels against a limit of 256; the quoted twin below holds as many brackets
  // but nests one level deep.
  const std::string deep = std::string(300, '[') + std::string(300, ']');
  const std::string deepInString = "[\"" + std::string(300, '[') + "\"]";
  struct Case {
    std::string script;
    std::string message;  // empty: the script is good
  };
  // Byte positions count from 1 at the start of the faulty line: "click " takes 1 to 6 and "Batt"
  // 7 to 10, so the 0xFF after them is byte 11. The refused bytes are one that UTF-8 has no use
  // for, an overlong form, a sequence cut short and an encoded surrogate.
  const std::vector<Case> cases = {
      {"\xEF\xBB\xBFwait 1\n", "script t.txt:1: starts with a UTF-8 byte-order mark"},
      {"\xFF\xFEw\0a\0", "script t.txt:1: is UTF-16 text"},
      {"wait 1\nexpect deck == " + deep + "\n", "script t.txt:2: the value nests deeper than 256 levels"},
      {"expectstate {\"a\": " + deep + "}\n", "script t.txt:1: the value nests deeper than 256 levels"},
      {"expect deck == " + std::string(256, '[') + std::string(256, ']') + "\n", ""},
      {"expect text == " + deepInString + "\n", ""},  // brackets inside a string do not nest
      // Names and values go on as text: a line that is not UTF-8 is refused, naming the byte.
      {"wait 1\nclick Batt\xFFleButton\n", "script t.txt:2: byte 11 of the line (0xFF) is not UTF-8 text"},
      {"expect coins == \"\xC0\x80\"\n", "script t.txt:1: byte 18 of the line (0xC0) is not UTF-8 text"},
      {"text Name\xE2\x82\n", "script t.txt:1: byte 10 of the line (0xE2) is not UTF-8 text"},
      {"click \xED\xA0\x80\n", "script t.txt:1: byte 7 of the line (0xED) is not UTF-8 text"},
      {"click Schl\xC3\xBCssel_\xE2\x82\xAC_\xF0\x9F\x8E\xB2\n", ""},
      {"# a comment may hold anything: \xFF\nwait 1\n", ""},
  };
  for (const Case& c : cases) {
    const auto r = ScriptParser::Parse(c.script, "t.txt");
    if (c.message.empty()) {
      EXPECT_TRUE(r.ok()) << r.error;
    } else {
      // A script accepted with an empty error fails here too, since the expected message is not
      // empty.
      EXPECT_EQ(r.error.substr(0, c.message.size()), c.message) << "got: " << r.error;
    }
  }
}
