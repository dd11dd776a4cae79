/*
 * Exercises the log file on the real disk, in a temporary folder, and judges rotation by file
 * sizes and contents alone. The fixture lowers the limit to 1000 bytes so that a few short lines
 * fill a file, and each test opens the log itself through SetLogFile. The limit and the open file
 * belong to Debug as a whole, so TearDown resets both before it deletes the folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Debug.h"

namespace fs = std::filesystem;
using engine::Debug;

namespace {

std::string Read(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class DebugLogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    folder = fs::temp_directory_path() / ("mergekeep-log-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    Debug::SetLogFileLimit(1000);
  }
  void TearDown() override {
    Debug::SetLogFile("");
    Debug::SetLogFileLimit(Debug::kDefaultLogFileLimit);
    fs::remove_all(folder);
  }
  fs::path log() const { return folder / "mergekeep.log"; }
  fs::path previous() const { return folder / "mergekeep.log.1"; }
  fs::path folder;
};

}  // namespace

// However much is logged, the file and its one previous copy stay near the
// limit, and the newest lines are always in the file.
TEST_F(DebugLogFileTest, TheLogIsRotatedPastItsLimitKeepingOnePreviousFile) {
  ASSERT_TRUE(Debug::SetLogFile(log().string()));
  // With the level prefix and line break, a line takes about 100 bytes, so some ten lines fill a
  // file and 500 force dozens of rotations.
  const std::string line(90, 'x');
  for (int i = 0; i < 500; ++i) Debug::Log(line + std::to_string(i));
  Debug::LogError("the last line");
  EXPECT_LT(fs::file_size(log()), 1000u);
  EXPECT_GE(fs::file_size(previous()), 1000u);
  EXPECT_LT(fs::file_size(previous()), 1200u);
  EXPECT_NE(Read(log()).find("[error] the last line\n"), std::string::npos);
  EXPECT_NE(Read(previous()).find(line + "4"), std::string::npos);  // lines of the 400s, not of the start
  EXPECT_EQ(Read(previous()).find(line + "0\n"), std::string::npos);
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++files;
  EXPECT_EQ(files, 2);
}

TEST_F(DebugLogFileTest, ALogLeftFullByTheLastRunIsRotatedAtTheStart) {
  // The temporary stream closes at the end of this statement, so all 1500 bytes are on disk before
  // SetLogFile looks at them.
  std::ofstream(log()) << std::string(1500, 'o');
  ASSERT_TRUE(Debug::SetLogFile(log().string()));
  Debug::Log("fresh");
  EXPECT_EQ(Read(log()), "[info] fresh\n");
  EXPECT_EQ(fs::file_size(previous()), 1500u);
}
