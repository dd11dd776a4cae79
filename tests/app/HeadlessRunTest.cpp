/*
 * Runs the whole application in-process without a window and judges it from outside: by exit code,
 * by the text on its two streams and by the files in its save folder. A fixture feeds a script
 * through standard input into a scene built for the test. Small probe components put their
 * counters into the state dump or change the scene over game time, so that scripts can observe
 * frames, notices and taps. Runs within one test share the save folder, which lets a later run see
 * what an earlier one stored.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/AppMain.h"
#include "app/DemoScene.h"
#include "app/ExitCode.h"
#include "app/StateDump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/SaveFolderLock.h"
#include "engine/platform/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"

namespace fs = std::filesystem;

namespace {

// Records the application's notices and the frames it saw, for the state dump.
class NoticeProbe : public engine::Component {
 public:
  void Awake() override {
    // The callback reads the members when a dump is made, so it may be registered before
    // launchWall and roll are set below.
    app::StateDump::Register("probe", [this] {
      return nlohmann::ordered_json{{"updates", updates},          {"pauses", pauses},
                                    {"resumes", resumes},          {"quits", quits},
                                    {"roll", roll},                {"wall", engine::Time::UnixNow() - launchWall}};
    });
    launchWall = engine::Time::UnixNow();
    // Drawn once at creation; the seed test expects this to be the first draw after seeding, so a
    // draw made earlier in startup would break it.
    roll = engine::Random::Range(0, 1000000);
  }
  // The registered callback holds this object's address, so it must go before the object does.
  void OnDestroy() override { app::StateDump::Unregister("probe"); }
  void Update() override { ++updates; }
  void OnApplicationPause(bool paused) override { ++(paused ? pauses : resumes); }
  void OnApplicationQuit() override { ++quits; }
  int updates = 0, pauses = 0, resumes = 0, quits = 0, roll = 0;
  std::int64_t launchWall = 0;
};

// Has no event system on purpose: one test relies on taps being refused here.
void ProbeScene(engine::Scene& scene) { scene.CreateGameObject("Probe")->AddComponent<NoticeProbe>(); }

// Runs the app headless in-process in a fresh save folder, the script on its standard input.
class HeadlessRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Test name and process id make the folder unique, so tests running side by side do not delete
    // each other's files.
    save = fs::path(::testing::TempDir()) /
           ("mergekeep_app_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(::getpid()));  // test runs of other checkouts share the temporary folder
    // Removes what a crashed run with the same name and process id may have left.
    fs::remove_all(save);
  }
  void TearDown() override { fs::remove_all(save); }

  // Returns the exit code and leaves the output in out and err. The save folder is not cleared
  // between calls, only between tests.
  int Run(const std::string& script, const app::GameApp::SceneBuilder& builder = app::DemoScene::Build,
          const std::string& screenshot = "") {
    app::AppOptions o;
    o.headless = true;
    o.saveDir = save.string();
    o.seed = 1;
    o.script = "-";
    o.screenshot = screenshot;
    // Emptied so that the streams hold the latest run alone; a test that compares runs must copy
    // the text first.
    out.str("");
    err.str("");
    std::istringstream in(script);
    return app::AppMain::Run(o, builder, {&out, &err, &in});
  }

  fs::path save;
  std::ostringstream out, err;
};

// The PNG header's size fields.
std::pair<int, int> PngSize(const fs::path& file) {
  // A PNG starts with an 8-byte signature, then a 4-byte length and the 4-byte name of the header
  // chunk, which puts width at byte 16 and height at byte 20.
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  // A missing or short file also lands here, and {0, 0} cannot match an expected size.
  if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
  // PNG numbers are big-endian: the bytes 0, 0, 4, 56 give 4 * 256 + 56 = 1080.
  auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
  return {be(16), be(20)};
}

}  // namespace

TEST_F(HeadlessRunTest, SameScriptGivesTheSameStateBytes) {
  const std::string script =
      "state\nclick DemoButton\nwait 0.25\nstate\ntap 540 1650\nclock 90\nwait 1\nscroll DemoList -0.5\nstate\n";
  ASSERT_EQ(Run(script), app::kExitOk) << err.str();
  const std::string first = out.str();
  // The second run starts on the folder the first one left, so saved data must not change the
  // state either.
  ASSERT_EQ(Run(script), app::kExitOk) << err.str();
  EXPECT_EQ(out.str(), first);
  // Three state lines, and the script's actions show in the last one.
  std::istringstream lines(first);
  std::string line, last;
  int count = 0;
  while (std::getline(lines, line)) {
    last = line;
    ++count;
  }
  EXPECT_EQ(count, 3);
  // Only the last line is parsed, as it holds the effect of the whole script.
  const auto state = nlohmann::ordered_json::parse(last);
  EXPECT_EQ(state["demo"]["clicks"], 2);                       // the click and the tap
  EXPECT_EQ(state["demo"]["status"], "Clicked 2 times");      // the routine ran
  EXPECT_EQ(state["demo"]["shown"], 2);                       // the counter tween ran
  EXPECT_EQ(state["demo"]["knightX"], 0.0);                   // two steps of the move tween
  EXPECT_EQ(state["demo"]["cheers"], 2);                      // the animator event fired
  EXPECT_EQ(state["demo"]["listScroll"], 0.5);
  EXPECT_EQ(state["frame"], 77);                               // 15 + 1 (click) + 1 (tap) + 60 frames
  // 77 frames at 60 per second are 1.283 s, and the clock command adds 90.
  EXPECT_EQ(state["demo"]["wallElapsed"], 91.283);             // pinned wall clock: frames plus the clock command
}

TEST_F(HeadlessRunTest, WaitRunsWholeFixedFrames) {
  // At 60 frames per second 0.5 s is 30 frames, and "wait 0" adds none. The probe's count shows
  // that the scene was updated once per frame.
  ASSERT_EQ(Run("wait 0.5\nexpect frame == 30\nexpect time == 0.5\nframes 3\nexpect frame == 33\nwait 0\n"
                "expect frame == 33\nexpect probe.updates == 33\n",
                ProbeScene),
            app::kExitOk)
      << err.str();
  // Without a script the game runs one frame.
  app::AppOptions o;
  o.headless = true;
  o.saveDir = save.string();
  std::istringstream in;
  EXPECT_EQ(app::AppMain::Run(o, ProbeScene, {&out, &err, &in}), app::kExitOk);
  // Exactly 1, although the run before ended at frame 33: the frame count starts afresh with each
  // run.
  EXPECT_EQ(engine::Time::frameCount(), 1u);
}

TEST_F(HeadlessRunTest, FailedExpectsAreReportedAndExitFour) {
  // One click makes the third line fail and the fourth hold; the fifth names a field that does not
  // exist, which also counts as a failure.
  const int code = Run(
      "click DemoButton\n"
      "wait 1\n"
      "expect demo.clicks == 2\n"
      "expect demo.status == \"Clicked 1 time\"\n"
      "expect demo.nothing >= 1\n"
      "state\n");
  EXPECT_EQ(code, app::kExitExpectFailed);
  const std::string e = err.str();
  EXPECT_NE(e.find("script stdin:3: expect failed: demo.clicks == 2, actual 1"), std::string::npos) << e;
  EXPECT_NE(e.find("script stdin:5: expect failed: demo.nothing >= 1, actual (no such field)"), std::string::npos);
  // The expectation that held must leave no message.
  EXPECT_EQ(e.find("stdin:4"), std::string::npos);
  // The script went on after the failures.
  EXPECT_NE(out.str().find("\"clicks\":1"), std::string::npos);
}

TEST_F(HeadlessRunTest, CommandsThatCannotActStopWithExitTwo) {
  struct Case {
    std::string script;
    std::string message;
  };
  // The first case fails on its second line, which checks the line number in the message and that
  // the state command after it is not reached.
  const std::vector<Case> cases = {
      {"wait 0.1\nclick NoSuchButton\nstate\n", "script stdin:2: click \"NoSuchButton\": is not in the scene"},
      {"click DemoCounter\n", "script stdin:1: click \"DemoCounter\": nothing takes a tap at its centre"},
      {"text DemoList\n", "script stdin:1: no text on an object named \"DemoList\""},
      {"scroll DemoButton 0.1\n", "script stdin:1: scroll \"DemoButton\": no scroll view on it"},
      {"down Ghost\n", "script stdin:1: down \"Ghost\": is not in the scene"},
      {"up DemoButton\n", "script stdin:1: up \"DemoButton\": the finger is not down"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.script), app::kExitUsage) << c.script;
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    EXPECT_TRUE(out.str().empty()) << "ran past the error: " << out.str();
  }
  // The scene without an event system cannot take taps.
  EXPECT_EQ(Run("tap 1 1\n", ProbeScene), app::kExitUsage);
  EXPECT_NE(err.str().find("script stdin:1: the scene has no event system"), std::string::npos);
}

TEST_F(HeadlessRunTest, TextReadsOwnOrChildLabel) {
  ASSERT_EQ(Run("text DemoStatus\ntext DemoButton\nclick DemoButton\ntext DemoStatus\n"), app::kExitOk);
  // The last label is read in the click's own wake, with no wait between, so it shows the working
  // text and not the final one.
  EXPECT_EQ(out.str(), "\"Tap the button\"\n\"Tap me\"\n\"Working...\"\n");
}

TEST_F(HeadlessRunTest, NoticesReachTheSceneAndQuitEndsTheScript) {
  int quitEvents = 0;
  engine::AppEvents::Reset();
  // The second pause comes while already paused and must not be passed on, hence one pause and one
  // resume. Quit then ends the script with success, leaving the state command unrun.
  const int code = Run(
      "pause\npause\nframes 2\nresume\nexpect probe.pauses == 1\nexpect probe.resumes == 1\nquit\nstate\n",
      [&](engine::Scene& scene) {
        ProbeScene(scene);
        engine::AppEvents::onQuit += [&] { ++quitEvents; };
      });
  EXPECT_EQ(code, app::kExitOk) << err.str();
  EXPECT_EQ(quitEvents, 1);
  EXPECT_TRUE(out.str().empty()) << "state after quit ran: " << out.str();
}

// An event system and a canvas holding button "B" at (100,100) 200x100, which counts its clicks.
static engine::Canvas* CanvasWithButton(engine::Scene& s, int& clicks) {
  s.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
  engine::Canvas* canvas = engine::UIFactory::CreateCanvas(s, "Canvas");
  // The handler keeps a reference to the caller's counter, which must therefore outlive the scene.
  engine::UIFactory::CreateButton(&canvas->gameObject(), "B", {100, 100, 200, 100}, "B")->onClick +=
      [&clicks] { ++clicks; };
  return canvas;
}

TEST_F(HeadlessRunTest, TapGoesThroughTheEventSystem) {
  int clicks = 0;
  auto scene = [&](engine::Scene& s) { CanvasWithButton(s, clicks); };
  // The button spans x 100 to 300 and y 100 to 200, so (150, 150) hits and (10, 10) misses. A tap
  // that hits nothing is no error.
  ASSERT_EQ(Run("tap 150 150\ntap 10 10\ndown B\nup B\n", scene), app::kExitOk) << err.str();
  EXPECT_EQ(clicks, 2);  // the tap on it and the down/up pair; not the tap beside it
}

// Switches its object off once it has been active for the given game time (a popup closing).
class HideAfter : public engine::Component {
 public:
  float seconds = 1;
  void Update() override {
    shownFor += engine::Time::deltaTime();
    // The small tolerance absorbs rounding: sixty float steps of 1/60 may add up to just under 1,
    // which would hold the cover one frame longer.
    if (shownFor >= seconds - 1e-4f) gameObject().SetActive(false);
  }
  float shownFor = 0;
};

TEST_F(HeadlessRunTest, TapsReachOnlyWhatAFingerWouldReach) {
  int clicks = 0;
  // A button under a cover that goes away after a second of game time.
  auto scene = [&](engine::Scene& s) {
    engine::Canvas* canvas = CanvasWithButton(s, clicks);
    // Added to the canvas after the button, so the cover lies on top of it and takes its taps.
    engine::UIFactory::CreateBlocker(&canvas->gameObject(), "Cover")->gameObject().AddComponent<HideAfter>();
  };
  struct Case {
    std::string script;
    int exitCode;
    std::string message;  // in the error stream; empty: nothing there
    int clicks;
  };
  // A plain click or down on a covered button stops the script, while tryclick passes over both a
  // covered and a missing one. A waitfor that runs out of time counts as a failed expectation, not
  // as a usage error. The cover leaves after 1 s, so a limit of 0.5 s is too short, and a limit of
  // 0 is enough once the button is free.
  const std::vector<Case> cases = {
      {"click B\nstate\n", app::kExitUsage, "script stdin:1: click \"B\": \"Canvas/Cover\" is on top", 0},
      {"down B\n", app::kExitUsage, "script stdin:1: down \"B\": \"Canvas/Cover\" is on top", 0},
      {"tryclick B\ntryclick Nothing\nwait 1.5\ntryclick B\nframes 1\n", app::kExitOk, "", 1},
      {"waitfor B 0.5\nstate\n", app::kExitExpectFailed,
       "script stdin:1: waitfor \"B\": not ready after 0.5 s (\"Canvas/Cover\" is on top)", 0},
      {"waitfor B\nexpect time >= 1\nexpect time < 1.05\nclick B\nwaitfor B 0\nclick B\n", app::kExitOk, "", 2},
      // A tap beside the button: the cover is gone, but nothing is there.
      {"wait 1.1\ntap 500 500\n", app::kExitOk, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // The scene builder shares this one counter across all cases, so it starts again at 0.
    clicks = 0;
    EXPECT_EQ(Run(c.script, scene), c.exitCode) << err.str();
    if (c.message.empty()) {
      // Looks for the script prefix only, so other text on the error stream does not fail the
      // case.
      EXPECT_EQ(err.str().find("script stdin"), std::string::npos) << err.str();
    } else {
      EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
      EXPECT_TRUE(out.str().empty()) << "ran past the error: " << out.str();
    }
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(HeadlessRunTest, SeedAndSaveFolderAreSetUp) {
  ASSERT_EQ(Run("state\n", [](engine::Scene& scene) {
              ProbeScene(scene);
              // Only the first run raises the count, so the 1 read back at the end shows that the
              // value also came through the second run.
              engine::StoredSettings::instance().SetInt("runs", engine::StoredSettings::instance().GetInt("runs") + 1);
            }),
            app::kExitOk);
  ASSERT_EQ(Run("state\n", ProbeScene), app::kExitOk);
  const auto state = nlohmann::ordered_json::parse(out.str());
  // Repeats the app's seeding here, so the first draw must equal the probe's roll.
  engine::Random::Seed(1);
  EXPECT_EQ(state["probe"]["roll"], engine::Random::Range(0, 1000000));
  EXPECT_TRUE(fs::exists(save / "prefs.sqlite3"));
  EXPECT_TRUE(fs::exists(save / "mergekeep.log"));
  // The store was written to the folder and closed at exit.
  engine::StoredSettings reopened;
  ASSERT_TRUE(reopened.Open(save));
  EXPECT_EQ(reopened.GetInt("runs"), 1);
}

TEST_F(HeadlessRunTest, InvalidDataExitsThreeNamingFileAndKey) {
  const int code = Run("wait 1\nstate\n", [](engine::Scene&) {
    engine::AppEvents::ReportInvalidData("JSON/generalData", "startCoins", "must be a whole number");
  });
  EXPECT_EQ(code, app::kExitInvalidData);
  EXPECT_NE(err.str().find("JSON/generalData: startCoins: must be a whole number"), std::string::npos) << err.str();
  // The fault is reported while the scene is being built, and the script must not get as far as
  // printing a state.
  EXPECT_TRUE(out.str().empty());
}

TEST_F(HeadlessRunTest, ScreenshotsArePortraitPngs) {
  fs::create_directories(save);
  const fs::path during = save / "during.png", after = save / "after.png";
  // Takes one picture from a script command in mid-run and one through the start option, so both
  // ways are checked.
  ASSERT_EQ(Run("click DemoButton\nscreenshot " + during.string() + "\nwait 0.2\n", app::DemoScene::Build,
                after.string()),
            app::kExitOk)
      << err.str();
  EXPECT_EQ(PngSize(during), std::make_pair(1080, 1920));
  EXPECT_EQ(PngSize(after), std::make_pair(1080, 1920));
  EXPECT_EQ(Run("screenshot /nonexistent/dir/x.png\n"), app::kExitUsage);
  EXPECT_NE(err.str().find("script stdin:1: could not save the screenshot"), std::string::npos);
}

TEST_F(HeadlessRunTest, ASecondGameOnTheSameSaveFolderIsRefused) {
  fs::create_directories(save);
  {
    // Holds the folder as a running game would; the inner scope frees it, so that the last run can
    // show the folder is usable again.
    engine::SaveFolderLock running;
    std::string error;
    ASSERT_TRUE(running.Acquire(save, error)) << error;
    EXPECT_EQ(Run("state\n"), app::kExitUsage);
    // The lock belongs to this test process, so the message must name its own id.
    EXPECT_NE(err.str().find("the save folder " + save.string() + " is in use by another running game (process " +
                             std::to_string(::getpid()) + ")"),
              std::string::npos)
        << err.str();
    EXPECT_TRUE(out.str().empty());
    // A refused start must stop before the settings store is created in a folder that another game
    // is using.
    EXPECT_FALSE(fs::exists(save / "prefs.sqlite3"));
  }
  EXPECT_EQ(Run("state\n"), app::kExitOk) << err.str();
}

TEST_F(HeadlessRunTest, AStoreThatCannotTakeWritesIsReportedAndStillRead) {
  {
    // The scope closes this store before the app opens the same folder.
    engine::StoredSettings store;
    ASSERT_TRUE(store.Open(save));
    store.SetInt("kept", 7);
  }
  // SQLite keeps its write-ahead log in a file of this name, so a folder in its place blocks
  // writing while the stored values can still be read.
  fs::create_directories(save / "prefs.sqlite3-wal");
  ASSERT_EQ(Run("state\n"), app::kExitOk) << err.str();
  EXPECT_NE(err.str().find("mergekeep: Your progress can't be saved: " + (save / "prefs.sqlite3-wal").string() +
                           " is in the way (it is not a file). Fix it and restart."),
            std::string::npos)
      << err.str();
  EXPECT_EQ(engine::StoredSettings::instance().GetInt("kept"), 7);
}

// The default save folder cannot be made (a file stands where a folder should):
// the game still starts, in memory, and says why nothing is saved.
TEST_F(HeadlessRunTest, ADefaultSaveFolderThatCannotBeMadeStartsWithTheNotice) {
  fs::create_directories(save);
  // The temporary stream is closed at the end of the statement, so the file is on disk before the
  // app starts.
  std::ofstream(save / "not-a-folder") << "x";
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied at once, because changing the environment may invalidate the pointer from getenv;
  // afterwards that pointer serves only to tell whether the variable was set.
  const std::string kept = oldXdg ? oldXdg : "";
  ::setenv("XDG_DATA_HOME", (save / "not-a-folder").c_str(), 1);
  // Built by hand instead of through Run, which would set a save folder and so bypass the default
  // one.
  app::AppOptions o;
  o.headless = true;
  o.script = "-";
  std::istringstream in("state\n");
  const int code = app::AppMain::Run(o, app::DemoScene::Build, {&out, &err, &in});
  // Restored before the checks; a variable that was unset is removed again, not left empty, so
  // later tests see the same environment.
  if (oldXdg) {
    ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
  EXPECT_EQ(code, app::kExitOk) << err.str();
  // The default folder is "mergekeep" under XDG_DATA_HOME, here a path below a plain file, which
  // cannot be created.
  EXPECT_NE(err.str().find("mergekeep: Your progress can't be saved: the save folder " +
                           (save / "not-a-folder" / "mergekeep").string() + " cannot be created"),
            std::string::npos)
      << err.str();
}
