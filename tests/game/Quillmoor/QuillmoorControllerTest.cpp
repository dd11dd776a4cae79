/*
 * Checks what the mission and mini-level calls of QuillmoorController leave in AnalyticsSink:
 * which repeats are dropped, what each report carries, and the JSON lines that reach the disk. The
 * fixture builds a bare scene with one controller and steps it in fixed frames, because the
 * dropping depends on the game clock. The clock, the settings store and the sink are shared by the
 * whole process, so they are reset before each test builds its scene. Reports are read back from
 * the sink's recent list, or from a file when a test has given the sink a folder.
 */
#include <gtest/gtest.h>

#include <limits>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "Scripts/Quillmoor/AnalyticsSink.h"
#include "Scripts/Quillmoor/QuillmoorController.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/StoredSettings.h"

using Quillmoor::AnalyticsSink;
using Quillmoor::QuillmoorController;

namespace {

class QuillmoorControllerTest : public ::testing::Test {
 protected:
  // The shared state is cleared before the controller exists, so a mission number or report left
  // by an earlier test cannot reach it. The first test's mission number 1 is what an empty store
  // gives.
  void SetUp() override {
    engine::Time::Reset();
    engine::StoredSettings::instance().DeleteAll();
    AnalyticsSink::SetFolder({});
    AnalyticsSink::ClearRecent();
    scene = std::make_unique<engine::Scene>();
    bridge = scene->CreateGameObject("Quillmoor")->AddComponent<QuillmoorController>();
  }
  // The scene goes first: whatever its components store or report while being destroyed is still
  // wiped by the calls after it.
  void TearDown() override {
    scene.reset();
    AnalyticsSink::SetFolder({});
    AnalyticsSink::ClearRecent();
    engine::StoredSettings::instance().DeleteAll();
  }

  // Whole frames of 1/60 s, so the game clock moves as in the game.
  void Advance(float seconds) {
    // Adding a half rounds to the nearest frame: 1.5 s gives 90.5, cut to 90. Without it, a
    // product that lands just under a whole number would lose a frame.
    const int frames = static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 0; i < frames; ++i) scene->Step(1.0f / 60);
  }

  std::vector<std::string> Reports() const {
    std::vector<std::string> names;
    for (const auto& r : AnalyticsSink::recent()) names.push_back(r.report);
    return names;
  }

  std::unique_ptr<engine::Scene> scene;
  // Not owned: it belongs to an object of the scene and dangles once the scene is reset.
  QuillmoorController* bridge = nullptr;
};

TEST_F(QuillmoorControllerTest, StartsAsTheInstanceWithMissionOneAndASecondCopyRemovesItself) {
  EXPECT_EQ(QuillmoorController::instance, bridge);
  EXPECT_EQ(QuillmoorController::CurrentMissionID(), 1);

  engine::GameObject* second = scene->CreateGameObject("Quillmoor (copy)");
  auto* copy = second->AddComponent<QuillmoorController>();
  EXPECT_EQ(QuillmoorController::instance, bridge);
  copy->SendMiniLevelFail();  // the copy is not the bridge
  EXPECT_TRUE(AnalyticsSink::recent().empty());
  // Taken while the object still exists. After the next frame the raw pointer may dangle, whereas
  // the handle turns null when the object is gone.
  engine::Handle<engine::GameObject> secondHandle(second);
  Advance(1.0f / 60);
  EXPECT_EQ(secondHandle.get(), nullptr);
  EXPECT_EQ(QuillmoorController::instance, bridge);
}

TEST_F(QuillmoorControllerTest, EachKindDropsRepeatsWithinTwoSecondsOfItsLastReport) {
  struct Kind {
    const char* report;
    std::function<void(QuillmoorController&)> send;
  };
  // Starting and failing a mission are left out because they follow other rules: a start is
  // reported once per mission number, and a failure is not dropped at all.
  const std::vector<Kind> kinds = {
      {"miniLevelStarted", [](QuillmoorController& q) { q.SendMiniLevelStart(1); }},
      {"miniLevelFailed", [](QuillmoorController& q) { q.SendMiniLevelFail(); }},
      {"miniLevelCompleted", [](QuillmoorController& q) { q.SendMiniLevelComplete(); }},
      {"missionCompleted", [](QuillmoorController& q) { q.SendMissionCompletedEvent(); }},
  };
  for (const Kind& kind : kinds) {
    // Leaves just this kind's reports in the list, so the expected names need not include those of
    // the kinds before it.
    AnalyticsSink::ClearRecent();
    Advance(3);  // clear of the previous kind's reports
    kind.send(*bridge);
    kind.send(*bridge);
    Advance(1.5f);
    kind.send(*bridge);  // dropped, and does not restart the two seconds
    EXPECT_EQ(Reports(), std::vector<std::string>{kind.report});
    // The calls fall at 0, 0, 1.5 and 2.5 s. Measured from the report at 0, the last is past the
    // two seconds and counts; had the dropped call at 1.5 restarted them, it would be 1 s old and
    // dropped too.
    Advance(1);
    kind.send(*bridge);
    EXPECT_EQ(Reports(), (std::vector<std::string>{kind.report, kind.report}));
  }

  // The kinds keep separate clocks.
  Advance(3);
  AnalyticsSink::ClearRecent();
  // Three kinds in the same frame: with one shared clock, the first would suppress the other two.
  bridge->SendMiniLevelStart(2);
  bridge->SendMiniLevelFail();
  bridge->SendMiniLevelComplete();
  EXPECT_EQ(Reports(), (std::vector<std::string>{"miniLevelStarted", "miniLevelFailed", "miniLevelCompleted"}));
}

TEST_F(QuillmoorControllerTest, MissionStartsOncePerMissionNumberAndCompletionRaisesTheNumber) {
  bridge->SendStartMissionEvent();
  bridge->SendStartMissionEvent();  // within two seconds
  Advance(3);
  bridge->SendStartMissionEvent();  // same mission replayed
  // Three calls, one report. The third came after the two seconds, so it is the unchanged mission
  // number that held it back.
  ASSERT_EQ(AnalyticsSink::recent().size(), 1u);
  EXPECT_EQ(AnalyticsSink::recent()[0].mission, 1);

  bridge->SendMissionCompletedEvent();
  // Reads the store itself, so the raised number has to be saved and not merely held in memory.
  // The default of -1 shows up a missing key.
  EXPECT_EQ(engine::StoredSettings::instance().GetInt("CurrentMissionID", -1), 2);
  bridge->SendMissionCompletedEvent();  // dropped: the number stays
  EXPECT_EQ(QuillmoorController::CurrentMissionID(), 2);

  Advance(3);
  bridge->SendStartMissionEvent();
  bridge->SendMissionFailedEvent();
  bridge->SendMissionFailedEvent();  // never dropped

  const auto& r = AnalyticsSink::recent();
  // Stops the test on a wrong count or order, so the indexes below refer to the reports they are
  // meant for.
  ASSERT_EQ(Reports(), (std::vector<std::string>{"missionStarted", "missionCompleted", "missionStarted",
                                                 "missionFailed", "missionFailed"}));
  // The finished mission is named, although the stored number is already 2 by the time the call
  // returns.
  EXPECT_EQ(r[1].parameters.dump(), R"({"missionName":"World_1"})");
  EXPECT_EQ(r[2].mission, 2);
  EXPECT_EQ(r[2].parameters.dump(), R"({"missionName":"World_2"})");
  EXPECT_EQ(r[3].parameters.dump(), R"({"missionName":"World_2"})");
  // A completion tells its mission by name alone; the separate number is filled for a start, as in
  // r[2].
  EXPECT_FALSE(r[1].mission.has_value());
}

TEST_F(QuillmoorControllerTest, TheMissionNumberStopsAtTheTopOfItsRange) {
  // One more would overflow a signed int, which is undefined in C++, so the number has to stay
  // where it is.
  engine::StoredSettings::instance().SetInt("CurrentMissionID", std::numeric_limits<int>::max());
  bridge->SendMissionCompletedEvent();
  EXPECT_EQ(QuillmoorController::CurrentMissionID(), std::numeric_limits<int>::max());
}

TEST_F(QuillmoorControllerTest, ReportsAreAppendedAsJsonLinesInTheSaveFolder) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("mergekeep-analytics-" + std::to_string(::getpid()));
  // The sink appends, so lines left by an earlier run with the same process id would add to those
  // counted below.
  std::filesystem::remove_all(folder);
  AnalyticsSink::SetFolder(folder);
  // Thirty frames, which give the "time":0.5 of the expected lines.
  Advance(0.5f);

  bridge->SendStartMissionEvent();
  bridge->SendMiniLevelStart(3);
  bridge->SendMiniLevelFail();
  AnalyticsSink::SetFolder({});
  bridge->SendMiniLevelComplete();  // memory only

  std::ifstream in(folder / "analytics.jsonl");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Compared as exact text, so the key order counts, and so does leaving out "mission" or
  // "counter" where a report has none.
  const std::vector<std::string> expected = {
      R"({"report":"missionStarted","time":0.5,"mission":1,"parameters":{"missionName":"World_1"}})",
      R"({"report":"miniLevelStarted","time":0.5,"counter":3,"parameters":{"miniMissionName":3}})",
      R"({"report":"miniLevelFailed","time":0.5,"parameters":{}})",
  };
  EXPECT_EQ(lines, expected);
  // Four in memory against three in the file: the last was sent after the folder was taken away.
  ASSERT_EQ(AnalyticsSink::recent().size(), 4u);
  EXPECT_EQ(AnalyticsSink::recent()[1].line, expected[1]);
  EXPECT_EQ(AnalyticsSink::recent()[3].report, "miniLevelCompleted");
  std::filesystem::remove_all(folder);
}

}  // namespace

// A link in place of the reports file is not written through: the file it
// points to stays as it was, and the refusal is logged.
TEST_F(QuillmoorControllerTest, ReportsAreNeverAppendedThroughALink) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("mergekeep-analytics-link-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // sink meets the link.
  std::ofstream(folder / "precious.txt") << "mine";
  fs::create_symlink(folder / "precious.txt", folder / "analytics.jsonl");
  AnalyticsSink::SetFolder(folder);
  // Must be in place before the report is sent, or the refusal would be logged unseen.
  engine::Debug::Capture log;
  bridge->SendStartMissionEvent();
  AnalyticsSink::SetFolder({});
  std::ifstream in(folder / "precious.txt");
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "mine");
  // The path appears twice: once as the file to write, once inside the reason.
  EXPECT_TRUE(log.Contains("Analytics: cannot write to " + (folder / "analytics.jsonl").string() + " (" +
                           (folder / "analytics.jsonl").string() +
                           " is a symbolic link, which the game does not write through)"));
  fs::remove_all(folder);
}
