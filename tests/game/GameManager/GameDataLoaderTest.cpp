#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "Scripts/GameManager/GameDataLoader.h"
#include "engine/platform/Resources.h"

using GameManager::GameDataFiles;
using GameManager::GameDataLoader;
namespace fs = std::filesystem;

namespace {

// A folder holding copies of the shipped data files, made the data folder for
// the test so single files can be removed or replaced.
class GameDataLoaderTest : public ::testing::Test {
 protected:
  fs::path dir;

  void SetUp() override {
    engine::Resources::SetDataDir({});
    dir = fs::temp_directory_path() /
          ("mergekeep_data_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(dir);
    for (std::string_view path : GameDataLoader::kPaths) {
      const std::string name(path.substr(path.find('/') + 1));
      fs::copy_file(engine::Resources::root() / "JSON" / (name + ".json"), dir / (name + ".json"));
    }
    engine::Resources::SetDataDir(dir);
  }

  void TearDown() override {
    engine::Resources::SetDataDir({});
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / (name + ".json")) << text; }

  std::string Read(const std::string& name) {
    std::ifstream in(dir / (name + ".json"));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(GameDataLoaderTest, TheShippedFilesLoadInOrderAndPassTheChecks) {
  engine::Resources::SetDataDir({});
  std::string error = "left over";
  const auto files = GameDataLoader::Load(error);
  ASSERT_TRUE(files.has_value()) << error;
  EXPECT_EQ(error, "");
  EXPECT_EQ(files->generalData.source(), "JSON/generalData");
  EXPECT_EQ(files->enemySpawnData.source(), "JSON/enemySpawnData");
  EXPECT_EQ(files->enemiesData.source(), "JSON/enemiesData");
  EXPECT_EQ(files->warriorsData.source(), "JSON/warriorsData");
  EXPECT_EQ(files->chestsData.source(), "JSON/ChestsData");
  EXPECT_EQ(files->generalData["Worlds"].AsInt(), 4);
  EXPECT_EQ(files->generalData["Gameplay"]["MaxDifficultyLevel"].AsInt(), 3);
  EXPECT_EQ(files->enemiesData.Count(), 34u);
  // The catalogue is the key list in file order: Common, then Rare, then Epic.
  const auto ids = files->warriorsData.Keys();
  ASSERT_EQ(ids.size(), 15u);
  EXPECT_EQ(ids.front(), "warrior_1_common");
  EXPECT_EQ(ids[5], "warrior_1_rare");
  EXPECT_EQ(ids.back(), "warrior_5_epic");
}

TEST_F(GameDataLoaderTest, AMissingFileIsNamed) {
  fs::remove(dir / "enemiesData.json");
  std::string error;
  EXPECT_FALSE(GameDataLoader::Load(error).has_value());
  EXPECT_EQ(error, "JSON/enemiesData: the file is missing");
}

TEST_F(GameDataLoaderTest, BrokenJsonIsReportedWithLineAndColumn) {
  Write("generalData", "{\n  \"Worlds\": 4,\n  \"GemsPricePer5Minutes\": ,\n  \"Gameplay\": {}\n}\n");
  std::string error;
  EXPECT_FALSE(GameDataLoader::Load(error).has_value());
  EXPECT_EQ(error.rfind("JSON/generalData: line 3, column 27: ", 0), 0u) << error;
}

TEST_F(GameDataLoaderTest, TheFirstFileInLoadOrderIsReported) {
  Write("ChestsData", "{ \"Common\": ");
  fs::remove(dir / "enemySpawnData.json");
  std::string error;
  EXPECT_FALSE(GameDataLoader::Load(error).has_value());
  EXPECT_EQ(error, "JSON/enemySpawnData: the file is missing");
}

TEST_F(GameDataLoaderTest, AValueOfTheWrongKindStopsTheLoadWithItsKeyPath) {
  std::string text = Read("warriorsData");
  const std::string rare3 = "\"warrior_3_rare\"";
  const std::string key = "\"attackCooldown\": ";
  const auto at = text.find(key, text.find(rare3));
  ASSERT_NE(at, std::string::npos);
  const auto end = text.find_first_of(",\n}", at + key.size());
  text.replace(at + key.size(), end - at - key.size(), "\"fast\"");
  Write("warriorsData", text);
  std::string error;
  EXPECT_FALSE(GameDataLoader::Load(error).has_value());
  EXPECT_EQ(error, "JSON/warriorsData: warrior_3_rare.Stats.attackCooldown: expected a number, found the text \"fast\"");
}

// The tutorial levels warrior_2_common up with what its first battle, its
// world reward and its first chest give; a later edit of the numbers must not
// leave the player stuck on a step.
class TutorialBalanceTest : public ::testing::Test {
 protected:
  GameDataFiles files;
  void SetUp() override {
    engine::Resources::SetDataDir({});
    std::string error;
    auto loaded = GameDataLoader::Load(error);
    ASSERT_TRUE(loaded.has_value()) << error;
    files = *loaded;
  }
};

TEST_F(TutorialBalanceTest, TheTutorialCardsReachTheFirstLevelUp) {
  constexpr int kRiggedChestCards = 15;  // the first battle's fixed chest
  constexpr int kWorldOneRewardCards = 10;
  // From level 1 the next level costs 1 × "UpgradeCardsAmount".
  EXPECT_LE(files.warriorsData["warrior_2_common"]["UpgradeCardsAmount"].AsInt(),
            kRiggedChestCards + kWorldOneRewardCards);
}

TEST_F(TutorialBalanceTest, TheFixedChestsCoinsPayTheFirstLevelUp) {
  // The fixed chest's coins are drawn from the Common range, so its lowest
  // amount must already pay the level-1 price.
  EXPECT_LE(files.warriorsData["warrior_2_common"]["UpgradeCostCoinsBase"].AsInt(),
            files.chestsData["Common"]["CurrencyToDropAmounts"]["Coins"]["From"].AsInt());
}

TEST_F(TutorialBalanceTest, TheTutorialGemsOpenTheFixedChestRightAfterItsStart) {
  constexpr long kTutorialGems = 18;
  const long gemsPerDrop = files.generalData["Gameplay"]["GemsToDropBattleAfterTimer"].AsInt();
  const long pricePer5 = files.generalData["GemsPricePer5Minutes"].AsInt();
  const long minutes = files.chestsData["Common"]["MinutesToOpen"].AsInt();
  // The open-now price about 5 seconds after the timer started: per started
  // five whole minutes left, never above the full price, never below 1. The
  // price only falls as time passes, so this is the most the tutorial can meet.
  const long wholeMinutesLeft = (minutes * 60 - 5) / 60;
  const long fullPrice = pricePer5 * (minutes / 5);
  const long price = pricePer5 * (wholeMinutesLeft / 5 + 1);
  const long charged = price < 1 ? 1 : std::min(price, fullPrice);
  EXPECT_LE(charged, kTutorialGems + gemsPerDrop);
  // Chests of higher types wait longer.
  EXPECT_LT(minutes, files.chestsData["Rare"]["MinutesToOpen"].AsInt());
  EXPECT_LT(files.chestsData["Rare"]["MinutesToOpen"].AsInt(), files.chestsData["Epic"]["MinutesToOpen"].AsInt());
}

}  // namespace

// A data file past the size limit is refused before it is read: a sparse file
// of a gigabyte costs neither the time nor the memory of reading it.
TEST_F(GameDataLoaderTest, AnOversizedFileIsRefusedUnread) {
  {
    std::ofstream out(dir / "enemiesData.json");
    out << "{}";
  }
  fs::resize_file(dir / "enemiesData.json", std::uintmax_t{1} << 30);
  std::string error;
  EXPECT_FALSE(GameDataLoader::Load(error).has_value());
  EXPECT_EQ(error, "JSON/enemiesData: the file has 1073741824 bytes, more than the 16777216 a data file may have");

  fs::resize_file(dir / "enemiesData.json", GameDataLoader::kMaxFileBytes);
  GameDataLoader::Load(error);
  EXPECT_EQ(error.find("more than the"), std::string::npos) << error;  // at the limit it is read (and parsed)
}
