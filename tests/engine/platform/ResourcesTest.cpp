/*
 * Checks how resource names become file paths and which names are refused. The root and the data
 * folder are static settings, so the fixture saves them, sets its own and puts the old ones back.
 * The tests compare paths and create no files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/Resources.h"

using engine::Resources;

namespace {

// Points the resources at a folder of its own and restores the game's after.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot = Resources::root();
    savedDataDir = Resources::dataDir();
    Resources::SetRoot("/opt/game/Resources");
    Resources::SetDataDir({});
  }
  void TearDown() override {
    Resources::SetRoot(savedRoot);
    Resources::SetDataDir(savedDataDir);
  }
  std::filesystem::path savedRoot;
  std::filesystem::path savedDataDir;
};

}  // namespace

TEST_F(ResourcesTest, PathsThatWouldLeaveTheFolderAreRefused) {
  using namespace std::string_literals;
  // The last entry needs the s suffix: as a plain C string it would end at the zero byte and
  // arrive as the ordinary name a.
  const std::string refused[] = {
      "",     "/etc/passwd", "..",      "../secret", "JSON/../../x", "JSON/..", "a\\b", "..\\x",
      "a//b", "./JSON/x",    "JSON/",   "C:/x",      "a\0b"s,
  };
  for (const std::string& path : refused) {
    EXPECT_FALSE(Resources::IsSafePath(path)) << '"' << path << '"';
    EXPECT_FALSE(Resources::Resolve(path, ".json").has_value()) << '"' << path << '"';
  }
  EXPECT_EQ(Resources::LoadTemplate("../Prefabs/x"), nullptr);
}

TEST_F(ResourcesTest, ANormalPathResolvesUnderTheRoot) {
  EXPECT_TRUE(Resources::IsSafePath("Sprites/Chests/Common_Chest_1"));
  EXPECT_TRUE(Resources::IsSafePath("a..b/c.d"));  // dots inside a name are fine
  EXPECT_EQ(Resources::Resolve("Sprites/Chests/Common_Chest_1", ".svg"),
            std::filesystem::path("/opt/game/Resources/Sprites/Chests/Common_Chest_1.svg"));

  // A modded data folder takes over the JSON/ texts only.
  Resources::SetDataDir("/home/me/mod");
  // The JSON/ prefix is dropped, as the data folder stands in for that folder itself.
  EXPECT_EQ(Resources::Resolve("JSON/generalData", ".json"), std::filesystem::path("/home/me/mod/generalData.json"));
  // JSONX begins with the same four letters, so the match has to include the slash.
  EXPECT_EQ(Resources::Resolve("JSONX/generalData", ".json"),
            std::filesystem::path("/opt/game/Resources/JSONX/generalData.json"));
}
