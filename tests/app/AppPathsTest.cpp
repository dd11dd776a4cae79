/*
 * Checks how InstalledResources picks a folder from the path of a binary. The fixture builds a
 * small install tree under the temp folder, and each test adds the folders or files its case needs
 * before asking.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/AppPaths.h"

namespace fs = std::filesystem;

namespace {

// A folder of its own laid out as an install prefix would be.
class InstalledResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at once apart; the removal clears what an
    // earlier process with the same id left.
    prefix_ = fs::temp_directory_path() / ("mergekeep-paths-" + std::to_string(getpid()));
    fs::remove_all(prefix_);
    fs::create_directories(prefix_ / "bin");
    std::ofstream(prefix_ / "bin" / "mergekeep") << "";
  }
  void TearDown() override { fs::remove_all(prefix_); }
  fs::path exe() const { return prefix_ / "bin" / "mergekeep"; }
  fs::path prefix_;
};

}  // namespace

TEST_F(InstalledResourcesTest, AnInstalledBinaryFindsTheSharedFolderBesideItsBinFolder) {
  EXPECT_FALSE(app::AppPaths::InstalledResources(exe()).has_value()) << "nothing is installed yet";
  fs::create_directories(prefix_ / "share" / "mergekeep" / "Resources");
  const auto found = app::AppPaths::InstalledResources(exe());
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, (prefix_ / "share" / "mergekeep" / "Resources").lexically_normal());
}

// Both candidates exist here, so the result shows the order of choice and not just that one was
// found.
TEST_F(InstalledResourcesTest, ResourcesBesideTheBinaryComeFirst) {
  fs::create_directories(prefix_ / "share" / "mergekeep" / "Resources");
  fs::create_directories(prefix_ / "bin" / "Resources");
  const auto found = app::AppPaths::InstalledResources(exe());
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, (prefix_ / "bin" / "Resources").lexically_normal());
}

TEST_F(InstalledResourcesTest, AFileInThePlaceOfTheFolderIsNotTakenForIt) {
  fs::create_directories(prefix_ / "share" / "mergekeep");
  std::ofstream(prefix_ / "share" / "mergekeep" / "Resources") << "not a folder";
  EXPECT_FALSE(app::AppPaths::InstalledResources(exe()).has_value());
  // An empty binary path must give no folder, rather than one relative to the working directory.
  EXPECT_FALSE(app::AppPaths::InstalledResources({}).has_value());
}
