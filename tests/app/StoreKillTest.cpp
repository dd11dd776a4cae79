#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/StoreLedger.h"
#include "engine/platform/StoredSettings.h"

namespace fs = std::filesystem;

namespace {

// How a run of the game ended.
struct Ending {
  bool killed = false;
  int code = -1;
};

// Runs the real binary headless on script in save, with extra environment
// entries; its output is dropped.
Ending RunGame(const fs::path& save, const fs::path& script, const std::vector<std::string>& env) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execl(MERGEKEEP_BINARY, MERGEKEEP_BINARY, "--headless", "--save-dir", save.c_str(), "--script", script.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  Ending ending;
  ending.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  ending.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ending;
}

std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A line of the store trace back into entries.
engine::StoredEntries EntriesOf(const std::string& line) {
  engine::StoredEntries entries;
  const nlohmann::json parsed = nlohmann::json::parse(line);
  for (const auto& [name, kindAndValue] : parsed.items()) {
    const std::string kind = kindAndValue[0];
    if (kind == "int") {
      entries[name] = kindAndValue[1].get<std::int32_t>();
    } else if (kind == "float") {
      entries[name] = kindAndValue[1].get<float>();
    } else {
      entries[name] = kindAndValue[1].get<std::string>();
    }
  }
  return entries;
}

// The "# preset int|float|text NAME VALUE" lines of a scenario, as the store
// its session starts from.
engine::StoredEntries PresetOf(const fs::path& script) {
  engine::StoredEntries entries;
  static const std::regex kPreset("# preset (int|float|text) ([^ ]+) (.+)");
  for (const std::string& line : Lines(script)) {
    std::smatch m;
    if (!std::regex_match(line, m, kPreset)) continue;
    if (m[1] == "int") {
      entries[m[2]] = static_cast<std::int32_t>(std::stol(m[3]));
    } else if (m[1] == "float") {
      entries[m[2]] = std::stof(m[3]);
    } else {
      entries[m[2]] = std::string(m[3]);
    }
  }
  return entries;
}

void Preset(const fs::path& save, const engine::StoredEntries& entries) {
  engine::StoredSettings store;
  store.Open(save);
  for (const auto& [name, value] : entries) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) store.SetInt(name, *i);
    if (const auto* f = std::get_if<float>(&value)) store.SetFloat(name, *f);
    if (const auto* t = std::get_if<std::string>(&value)) store.SetString(name, *t);
  }
  store.Close();
}

// The whole store of a save folder, as the next start reads it.
engine::StoredEntries StoreOf(const fs::path& save) {
  engine::StoredSettings store;
  store.Open(save);
  return store.entries();
}

// Every store of a trace kept the rules, each commit from the one before
// (the first from start): what is wrong, naming the commit, or empty.
std::string CheckTrace(const engine::StoredEntries& start, const std::vector<std::string>& trace) {
  engine::StoredEntries before = start;
  for (std::size_t i = 0; i < trace.size(); ++i) {
    const engine::StoredEntries after = EntriesOf(trace[i]);
    const StoreLedger was(before);
    const StoreLedger is(after);
    std::string problem = is.Inconsistency();
    if (problem.empty()) problem = StoreLedger::BrokenRule(was, is);
    if (!problem.empty()) return "commit " + std::to_string(i + 1) + ": " + problem + "\n  after: " + trace[i];
    before = after;
  }
  return {};
}

// Runs session once whole, tracing the store after each commit, then once
// more for each commit k, killed right after it: the store then holds exactly
// what commit k left, and a restart (with the trace of its own commits) runs
// on it. Every store along the way keeps the ledger's rules.
void KillAfterEachCommit(const std::string& name, const fs::path& session) {
  const fs::path work = fs::path(::testing::TempDir()) / ("mergekeep_kill_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  // Later than any session's clock, and long enough for a start-up to pay
  // what a killed session owed (a world's reward plays its unlock first).
  const fs::path restart = work / "restart.txt";
  std::ofstream(restart) << "clockat 1800001000\nwait 4\nstate\nquit\n";
  const engine::StoredEntries preset = PresetOf(session);

  const fs::path trace = work / "trace";
  Preset(work / "whole", preset);
  const Ending whole = RunGame(work / "whole", session, {"MERGEKEEP_TEST_STORE_TRACE=" + trace.string()});
  ASSERT_EQ(whole.code, 0);
  const std::vector<std::string> committed = Lines(trace);
  ASSERT_GT(committed.size(), 10u);
  EXPECT_EQ(engine::StoredSettings::Describe(StoreOf(work / "whole")), committed.back());
  EXPECT_EQ(CheckTrace(preset, committed), "");

  for (std::size_t k = 1; k <= committed.size(); ++k) {
    SCOPED_TRACE("killed after commit " + std::to_string(k));
    const fs::path save = work / ("save_" + std::to_string(k));
    Preset(save, preset);
    const Ending killed = RunGame(save, session, {"MERGEKEEP_TEST_KILL_AFTER_COMMIT=" + std::to_string(k)});
    ASSERT_TRUE(killed.killed) << "exit " << killed.code;
    const engine::StoredEntries left = StoreOf(save);
    EXPECT_EQ(engine::StoredSettings::Describe(left), committed[k - 1]);

    const fs::path restartTrace = work / ("restart_" + std::to_string(k));
    EXPECT_EQ(RunGame(save, restart, {"MERGEKEEP_TEST_STORE_TRACE=" + restartTrace.string()}).code, 0);
    EXPECT_EQ(CheckTrace(left, Lines(restartTrace)), "");
    fs::remove_all(save);
  }
  fs::remove_all(work);
}

}  // namespace

// A first start: the tutorial's battle is won, its chest and the new world's reward are paid.
TEST(StoreKill, AKillAfterAnyCommitOfTheTutorialBattleLeavesAWholeStore) {
  KillAfterEachCommit("tutorial", fs::path(MERGEKEEP_SCENARIOS) / "battle_win.txt");
}

// A player past the tutorial: a won battle with its world reward, chests
// started, opened with gems and collected, a level-up, deck edits, settings
// and a reset.
TEST(StoreKill, AKillAfterAnyCommitOfAWholeSessionLeavesAWholeStore) {
  KillAfterEachCommit("session", fs::path(MERGEKEEP_SCENARIOS) / "whole_session.txt");
}
