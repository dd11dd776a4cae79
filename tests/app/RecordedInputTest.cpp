/*
 * Tests recorded input from the parser up to whole runs. The first tests call ScriptParser and
 * StateDifference directly with tables of text and expected answers. The RecordedRun tests start
 * the app headless on the demo scene, feed it a script through a stream, and look at the exit
 * code, the error text and the recording. The main one plays its own recording back and expects
 * the same state.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/AppMain.h"
#include "app/DemoScene.h"
#include "app/ExitCode.h"
#include "app/InputRecorder.h"
#include "app/ScriptParser.h"
#include "app/StateDifference.h"

namespace {

using app::ScriptCommand;
using app::ScriptParser;
using app::StateDifference;
using Json = nlohmann::ordered_json;
using Kind = ScriptCommand::Kind;

TEST(RecordedInput, TheFingerKeysClockAndStateCommandsRead) {
  const auto r = ScriptParser::Parse(
      "press 900 1740.5\n"
      "move 901.25 -3\n"
      "release 0 0   # lifted\n"
      "wheel 540 900 -2\n"
      "keydown escape\n"
      "keyup space\n"
      "clockat 1798148045.5\n"
      "expectstate {\"a\": {\"b\": [1, \"x # y\"]}, \"c\": null}\n",
      "r.txt");
  // These two stop the test on failure, because the checks below index the commands directly. The
  // eight script lines become commands 0 to 7 in order.
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.commands.size(), 8u);
  EXPECT_EQ(r.commands[0].kind, Kind::Press);
  EXPECT_DOUBLE_EQ(r.commands[0].y, 1740.5);
  EXPECT_EQ(r.commands[1].kind, Kind::Move);
  EXPECT_DOUBLE_EQ(r.commands[1].x, 901.25);
  EXPECT_EQ(r.commands[2].kind, Kind::Release);
  EXPECT_EQ(r.commands[3].kind, Kind::Wheel);
  EXPECT_DOUBLE_EQ(r.commands[3].amount, -2);
  EXPECT_EQ(r.commands[4].name, "escape");
  EXPECT_EQ(r.commands[5].kind, Kind::KeyUp);
  // The clock time travels in x. A double holds this value exactly, half second included.
  EXPECT_DOUBLE_EQ(r.commands[6].x, 1798148045.5);
  // The # inside the JSON string must survive, although the same character starts a comment on the
  // release line.
  EXPECT_EQ(r.commands[7].expected, Json::parse(R"({"a": {"b": [1, "x # y"]}, "c": null})"));
  // A recording repeats the command as written, without its comment.
  EXPECT_EQ(r.commands[2].source, "release 0 0");
  EXPECT_EQ(r.commands[7].source, R"(expectstate {"a": {"b": [1, "x # y"]}, "c": null})");
}

TEST(RecordedInput, BadLinesNameTheirProblem) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"press 10\n", "'press' takes 2 arguments (press X Y)"},
      {"move a 1\n", "X must be a number, got 'a'"},
      {"wheel 1 2\n", "'wheel' takes 3 arguments"},
      {"wheel 1 2 many\n", "STEPS must be a number"},
      {"keydown f13\n", "unknown key 'f13' (escape, space, return, backspace)"},
      {"clockat soon\n", "UNIXSECONDS must be a number"},
      {"expectstate [1, 2]\n", "expectstate needs the state as one JSON object"},
      {"expectstate {\"a\": \n", "expectstate needs the state as one JSON object"},
      {"expectstate\n", "'expectstate' takes 1 or more"},
  };
  // Each bad line is the first of its script, hence the fixed "r.txt:1:" in the expected text. The
  // search accepts an error that goes on after the given words, so a case may name just its
  // beginning.
  for (const auto& c : cases) {
    const auto r = ScriptParser::Parse(c.script, "r.txt");
    ASSERT_FALSE(r.ok()) << c.script;
    EXPECT_NE(r.error.find(std::string("script r.txt:1: ") + c.error), std::string::npos) << r.error;
  }
}

TEST(RecordedInput, TheFirstDifferingFieldIsNamedByItsPath) {
  // The one recorded state that every case is compared with; a case changes a field or two of it.
  const Json recorded = Json::parse(R"({"frame": 40, "battle": {"slots": [{"id": "a", "count": 2}, {"id": null}]},
                                        "food": 12.5})");
  const struct {
    const char* actual;
    const char* path;  // nullptr: the same state
    const char* expected;
    const char* got;
  } cases[] = {
      {R"({"frame": 40, "battle": {"slots": [{"id": "a", "count": 2}, {"id": null}]}, "food": 12.5})", nullptr, "", ""},
      {R"({"frame": 40.0, "battle": {"slots": [{"id": "a", "count": 2}, {"id": null}]}, "food": 12.5})", nullptr, "", ""},
      {R"({"frame": 41, "battle": {"slots": [{"id": "a", "count": 3}, {"id": null}]}, "food": 12.5})", "frame", "40", "41"},
      {R"({"frame": 40, "battle": {"slots": [{"id": "a", "count": 3}, {"id": null}]}, "food": 1})",
       "battle.slots.0.count", "2", "3"},
      {R"({"frame": 40, "battle": {"slots": [{"id": "a", "count": 2}]}, "food": 12.5})", "battle.slots.1",
       R"({"id":null})", "(no such field)"},
      {R"({"frame": 40, "battle": {"slots": [{"id": "a", "count": 2}, {"id": null}, {}]}, "food": 12.5})",
       "battle.slots.2", "(no such field)", "{}"},
      {R"({"frame": 40, "battle": {"slots": [{"id": "a", "count": 2}, {"id": null}]}})", "food", "12.5",
       "(no such field)"},
      {R"({"frame": 40, "battle": {"slots": [{"id": "a", "count": 2}, {"id": null}]}, "food": 12.5, "new": 1})", "new",
       "(no such field)", "1"},
      {R"({"frame": 40, "battle": null, "food": 12.5})", "battle", R"({"slots":[{"id":"a","count":2},{"id":null}]})",
       "null"},
  };
  for (const auto& c : cases) {
    const auto d = StateDifference::First(recorded, Json::parse(c.actual));
    // No path means the states must count as equal. One such case has 40.0 for 40, so a number's
    // written form makes no difference.
    if (!c.path) {
      EXPECT_FALSE(d.has_value()) << c.actual << " differs at " << d->path;
      continue;
    }
    ASSERT_TRUE(d.has_value()) << c.actual;
    // Where two fields differ, the earlier in document order must be named: frame 41 with count 3
    // gives "frame", and count 3 with food 1 gives "battle.slots.0.count". Array elements go by
    // their index.
    EXPECT_EQ(d->path, c.path) << c.actual;
    // Both sides are compared as compact JSON text, with "(no such field)" for the side that lacks
    // the field. A recorded slot that is gone has it as the actual value, an added one as the
    // expected value.
    EXPECT_EQ(d->expected, c.expected) << c.actual;
    EXPECT_EQ(d->actual, c.got) << c.actual;
  }
}

namespace fs = std::filesystem;

// Gives each test an empty folder with a save folder in it, and keeps the output of the latest run
// in out and err.
class RecordedRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) / ("mergekeep_record_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the app once and returns its exit code. The script "-" is read from the stream passed as
  // input. The seed is fixed so that a recording and its replay start alike, and both outputs are
  // emptied first so that checks see this run alone.
  int Run(const std::string& script, const std::string& record, const fs::path& save) {
    app::AppOptions o;
    o.headless = true;
    o.saveDir = save.string();
    o.seed = 9;
    o.script = "-";
    o.record = record;
    out.str("");
    err.str("");
    std::istringstream in(script);
    return app::AppMain::Run(o, app::DemoScene::Build, {&out, &err, &in});
  }
  // Gives an empty string when the file cannot be opened, so a missing recording shows up in the
  // text checks that follow.
  static std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir;
  std::ostringstream out, err;
};

TEST_F(RecordedRun, TheScriptsInputIsWrittenOnItsStepsAndReplaysToTheSameState) {
  const fs::path recording = dir / "session.txt";
  // The frame count adds up as 2 for the first frames, 1 for the tap, 3 for the wait and 3 while
  // paused, which makes 9. Paused steps count as well.
  ASSERT_EQ(Run("frames 2\ntap 10 10\nwait 0.05\nclockat 2000000000\npause\nframes 3\nresume\nstate\n"
                "text DemoButton\nexpect frame == 9\n",
                recording.string(), dir / "save"),
            app::kExitOk)
      << err.str();
  const std::string text = Read(recording);
  EXPECT_NE(text.find("# seed 9\n"), std::string::npos) << text;
  // The tap holds the finger for one step of its own; the wait after it is the next three.
  EXPECT_NE(text.find("\nframes 2\ntap 10 10\nframes 3\nclockat 2000000000\npause\nframes 3\nresume\n"
                      "expectstate {"),
            std::string::npos)
      << text;
  // What only reads (state, text, expect) is not input.
  EXPECT_EQ(text.find("state\n"), std::string::npos);
  EXPECT_EQ(text.find("\ntext "), std::string::npos);
  ASSERT_TRUE(fs::exists(app::InputRecorder::StoreCopyFor(recording.string())));

  // The replay from the copied store ends in the recorded state; one step more and it does not.
  fs::create_directories(dir / "replay");
  // The replay gets a save folder of its own, since the first run has already used the other one.
  fs::copy_file(app::InputRecorder::StoreCopyFor(recording.string()), dir / "replay" / "prefs.sqlite3");
  // The recorded text ends with its own expectstate, so a good exit code means that the replay
  // reached the recorded state.
  EXPECT_EQ(Run(text, "", dir / "replay"), app::kExitOk) << err.str();
  std::string longer = text;
  // The 10 characters replaced are "frames 2" and the newlines on both sides, which keep the match
  // to a whole line. The run then ends on frame 10 instead of 9.
  longer.replace(longer.find("\nframes 2\n"), 10, "\nframes 3\n");
  // The folder is made again, empty and without the store copy. The frame is still the first
  // difference reported.
  fs::remove_all(dir / "replay");
  fs::create_directories(dir / "replay");
  EXPECT_EQ(Run(longer, "", dir / "replay"), app::kExitExpectFailed);
  EXPECT_NE(err.str().find("expect failed: the state differs first at frame: expected 9, actual 10"), std::string::npos)
      << err.str();
}

TEST_F(RecordedRun, AnUnwritableRecordingStopsBeforeTheGameStarts) {
  // The folders above r.txt are not there, so the file cannot be opened. The exit code is the one
  // for wrong usage, and the message names the option.
  EXPECT_EQ(Run("frames 1\n", (dir / "no" / "such" / "folder" / "r.txt").string(), dir / "save"), app::kExitUsage);
  EXPECT_NE(err.str().find("option --record: cannot write"), std::string::npos) << err.str();
}

// A device that takes the open but no byte: refused before the game starts,
// and no copy of the store is made beside it.
TEST_F(RecordedRun, ARecordingOnAFullDeviceStopsBeforeTheGameStarts) {
  EXPECT_EQ(Run("frames 1\n", "/dev/full", dir / "save"), app::kExitUsage);
  EXPECT_NE(err.str().find("option --record: cannot write /dev/full: No space left on device"), std::string::npos)
      << err.str();
  // The copy's name would be the recording's path with this ending added, so it would land in
  // /dev. The test relies on Linux's /dev/full, where writes fail for lack of space.
  EXPECT_FALSE(fs::exists("/dev/full.prefs.sqlite3"));
}

}  // namespace
