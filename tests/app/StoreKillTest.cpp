#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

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

// What no kill may leave: half of a change that spans several entries.
std::string Inconsistency(const engine::StoredEntries& entries) {
  auto has = [&](const std::string& name) { return entries.find(name) != entries.end(); };
  auto isOne = [&](const std::string& name) {
    auto it = entries.find(name);
    return it != entries.end() && std::get_if<std::int32_t>(&it->second) && std::get<std::int32_t>(it->second) == 1;
  };
  for (const auto& [name, value] : entries) {
    for (const auto& [half, other] : {std::pair{"_lowBits", "_highBits"}, std::pair{"_highBits", "_lowBits"}}) {
      const std::string suffix = half;
      if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
          !has(name.substr(0, name.size() - suffix.size()) + other)) {
        return name + " without its other half";
      }
    }
  }
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    const bool taken = isOne("ChestTaken_" + n);
    if (taken && !has("ChestType_" + n)) return "chest " + n + " taken without its type";
    if (!taken && (has("ChestType_" + n) || has("ChestRunning_" + n) || has("ChestOpenTime_" + n + "_lowBits"))) {
      return "chest " + n + " free but with entries left";
    }
  }
  if (isOne("PlayerDeckLoaded")) {
    for (const char* tier : {"Common", "Rare", "Epic"}) {
      if (!has(std::string("PlayerDeck_") + tier)) return std::string("the deck flag without PlayerDeck_") + tier;
    }
  }
  return {};
}

// The whole store of a save folder, as the next start reads it.
std::string StoreOf(const fs::path& save, std::string* inconsistency = nullptr) {
  engine::StoredSettings store;
  store.Open(save);
  if (inconsistency) *inconsistency = Inconsistency(store.entries());
  return engine::StoredSettings::Describe(store.entries());
}

}  // namespace

// A won battle from a first start, killed right after each of its commits to
// the store in turn: the store then holds exactly what had been committed (no
// half of a chest, a deck or a long), and the next start runs.
TEST(StoreKill, AKillAfterAnyCommitLeavesTheCommittedStoreAndTheNextStartWorks) {
  const fs::path work = fs::path(::testing::TempDir()) / ("mergekeep_kill_" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  const fs::path session = fs::path(MERGEKEEP_SCENARIOS) / "battle_win.txt";
  const fs::path restart = work / "restart.txt";
  std::ofstream(restart) << "frames 10\nstate\nquit\n";

  const fs::path trace = work / "trace";
  const Ending whole = RunGame(work / "whole", session, {"MERGEKEEP_TEST_STORE_TRACE=" + trace.string()});
  ASSERT_EQ(whole.code, 0);
  const std::vector<std::string> committed = Lines(trace);
  ASSERT_GT(committed.size(), 10u);
  EXPECT_EQ(StoreOf(work / "whole"), committed.back());

  for (std::size_t k = 1; k <= committed.size(); ++k) {
    SCOPED_TRACE("killed after commit " + std::to_string(k));
    const fs::path save = work / ("save_" + std::to_string(k));
    const Ending killed = RunGame(save, session, {"MERGEKEEP_TEST_KILL_AFTER_COMMIT=" + std::to_string(k)});
    ASSERT_TRUE(killed.killed) << "exit " << killed.code;
    std::string inconsistency;
    EXPECT_EQ(StoreOf(save, &inconsistency), committed[k - 1]);
    EXPECT_EQ(inconsistency, "");
    EXPECT_EQ(RunGame(save, restart, {}).code, 0);
    fs::remove_all(save);
  }
  fs::remove_all(work);
}
