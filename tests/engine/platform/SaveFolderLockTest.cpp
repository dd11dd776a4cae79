#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/FileText.h"

#include "engine/platform/SaveFolderLock.h"

namespace fs = std::filesystem;
using engine::SaveFolderLock;

namespace {

// A save folder and a runtime folder of the test's own.
class SaveFolderLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("mergekeep-lock-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "save");
    fs::create_directories(root / "runtime");
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    oldRuntime = old ? old : "";
    hadRuntime = old != nullptr;
    ::setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
  }
  void TearDown() override {
    if (hadRuntime) {
      ::setenv("XDG_RUNTIME_DIR", oldRuntime.c_str(), 1);
    } else {
      ::unsetenv("XDG_RUNTIME_DIR");
    }
    fs::remove_all(root);
  }
  fs::path save() const { return root / "save"; }
  fs::path root;
  std::string oldRuntime;
  bool hadRuntime = false;
};

}  // namespace

TEST_F(SaveFolderLockTest, ASecondGameIsRefusedNamingTheFolderAndTheHolder) {
  SaveFolderLock first;
  std::string error;
  ASSERT_TRUE(first.Acquire(save(), error)) << error;
  EXPECT_EQ(FileText(save() / "mergekeep.lock"), std::to_string(::getpid()) + "\n");
  SaveFolderLock second;
  EXPECT_FALSE(second.Acquire(save(), error));
  EXPECT_EQ(error, "the save folder " + save().string() + " is in use by another running game (process " +
                       std::to_string(::getpid()) + "); quit it first, or pass another --save-dir");
  first.Release();
  EXPECT_TRUE(second.Acquire(save(), error)) << error;
}

// Where the save folder takes no lock file (read-only), the lock in the
// runtime folder still keeps a second game out; it is found by the folder's
// real path, whichever path names it.
TEST_F(SaveFolderLockTest, TheRuntimeLockHoldsWithoutTheFolderLockAndFollowsTheRealPath) {
  SaveFolderLock first;
  std::string error;
  ASSERT_TRUE(first.Acquire(save(), error)) << error;
  const fs::path runtime = SaveFolderLock::RuntimeLockFile(save());
  ASSERT_FALSE(runtime.empty());
  EXPECT_EQ(runtime.parent_path(), root / "runtime");
  EXPECT_TRUE(fs::exists(runtime));
  // As if the folder had no lock file: a second game makes its own there, yet is refused.
  fs::remove(save() / "mergekeep.lock");
  fs::create_directory_symlink(save(), root / "link");
  SaveFolderLock second;
  EXPECT_FALSE(second.Acquire(root / "link", error));
  EXPECT_NE(error.find("is in use by another running game (process " + std::to_string(::getpid()) + ")"),
            std::string::npos)
      << error;
  EXPECT_EQ(SaveFolderLock::RuntimeLockFile(root / "link"), runtime);
}

TEST_F(SaveFolderLockTest, ALockFileThatIsALinkIsRefusedAndItsTargetKept) {
  std::ofstream(root / "precious.txt") << "my notes";
  fs::create_symlink(root / "precious.txt", save() / "mergekeep.lock");
  SaveFolderLock lock;
  std::string error;
  EXPECT_FALSE(lock.Acquire(save(), error));
  EXPECT_EQ(error, (save() / "mergekeep.lock").string() +
                       " is a symbolic link; the game does not follow links in its save folder: remove it");
  EXPECT_EQ(FileText(root / "precious.txt"), "my notes");
  EXPECT_FALSE(lock.held());
  // The runtime lock went with the refusal: the folder is free once the link is gone.
  fs::remove(save() / "mergekeep.lock");
  SaveFolderLock next;
  EXPECT_TRUE(next.Acquire(save(), error)) << error;
}

TEST_F(SaveFolderLockTest, WithoutARuntimeFolderTheFolderLockAloneHolds) {
  ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_TRUE(SaveFolderLock::RuntimeLockFile(save()).empty());
  SaveFolderLock first;
  SaveFolderLock second;
  std::string error;
  ASSERT_TRUE(first.Acquire(save(), error)) << error;
  EXPECT_FALSE(second.Acquire(save(), error));
}
