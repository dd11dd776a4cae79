#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/FileText.h"

#include "engine/core/Debug.h"

namespace fs = std::filesystem;
using engine::Debug;

namespace {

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
  const std::string line(90, 'x');
  for (int i = 0; i < 500; ++i) Debug::Log(line + std::to_string(i));
  Debug::LogError("the last line");
  EXPECT_LT(fs::file_size(log()), 1000u);
  EXPECT_GE(fs::file_size(previous()), 1000u);
  EXPECT_LT(fs::file_size(previous()), 1200u);
  EXPECT_NE(FileText(log()).find("[error] the last line\n"), std::string::npos);
  EXPECT_NE(FileText(previous()).find(line + "4"), std::string::npos);  // lines of the 400s, not of the start
  EXPECT_EQ(FileText(previous()).find(line + "0\n"), std::string::npos);
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++files;
  EXPECT_EQ(files, 2);
}

TEST_F(DebugLogFileTest, ALogLeftFullByTheLastRunIsRotatedAtTheStart) {
  std::ofstream(log()) << std::string(1500, 'o');
  ASSERT_TRUE(Debug::SetLogFile(log().string()));
  Debug::Log("fresh");
  EXPECT_EQ(FileText(log()), "[info] fresh\n");
  EXPECT_EQ(fs::file_size(previous()), 1500u);
}

// A directory where the previous file goes blocks the rotation: the log starts
// over instead of growing without bound.
TEST_F(DebugLogFileTest, ALogThatCannotBeRotatedStartsOverAtItsLimit) {
  fs::create_directories(previous() / "inside");
  ASSERT_TRUE(Debug::SetLogFile(log().string()));
  const std::string line(90, 'x');
  for (int i = 0; i < 500; ++i) Debug::Log(line + std::to_string(i));
  Debug::LogError("the last line");
  EXPECT_LT(fs::file_size(log()), 1000u);
  EXPECT_NE(FileText(log()).find("[error] the last line\n"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(previous() / "inside"));
}

// The log is written into the save folder only: a link in its place, or a
// link where the previous file goes, leaves the file it points to as it was.
TEST_F(DebugLogFileTest, TheLogIsNeverWrittenThroughALink) {
  const fs::path target = folder / "elsewhere.txt";
  std::ofstream(target) << "keep me";
  fs::create_symlink(target, log());
  EXPECT_FALSE(Debug::SetLogFile(log().string()));
  Debug::Log("a line");
  EXPECT_EQ(FileText(target), "keep me");

  fs::remove(log());
  fs::create_symlink(target, previous());
  ASSERT_TRUE(Debug::SetLogFile(log().string()));
  for (int i = 0; i < 50; ++i) Debug::Log(std::string(90, 'y'));
  EXPECT_EQ(FileText(target), "keep me");
  EXPECT_FALSE(fs::is_symlink(previous()));
}
