/*
 * Feeds override texts such as path=value and path*=factor to lab::DataOverrides and checks the
 * JSON files that come out. Add takes each text, Write puts the changed data files into a folder
 * of the test's own, and the tests read those back and compare them with the data loaded through
 * engine::Resources. The data directory is shared static state, so it is reset before each test.
 * Mistakes are checked at both stages, since some show only once the data is at hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Resources.h"
#include "lab/DataOverrides.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class DataOverridesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetDataDir({});
    // The process id keeps test runs going on at the same time out of each other's folder.
    folder_ = fs::temp_directory_path() / ("lab-overrides-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  Json Written(const std::string& file) {
    std::ifstream in(folder_ / (file + ".json"));
    return Json::parse(in);
  }
  static Json Original(const std::string& file) {
    return Json::parse(*engine::Resources::LoadText("JSON/" + file));
  }

  fs::path folder_;
};

TEST_F(DataOverridesTest, ValuesAndFactorsLandInACopyOfTheData) {
  lab::DataOverrides o;
  std::string error;
  ASSERT_TRUE(o.Add("generalData.Gameplay.StartFood=200", error)) << error;
  // A lone * stands for every enemy id, and *= multiplies the value found instead of replacing it.
  ASSERT_TRUE(o.Add("enemiesData.*.Stats.Difficulty_3.maxHealth*=0.5", error)) << error;
  // A number in the path indexes an array from 0, so 1 is the second item; Card needs no quotes to
  // become a string.
  ASSERT_TRUE(o.Add("ChestsData.Common.ItemsToDrop.1=Card", error)) << error;
  ASSERT_TRUE(o.Add("warriorsData.warrior_[12]_rare.SpawnTime=4.5", error)) << error;
  ASSERT_TRUE(o.Write(folder_, error)) << error;

  EXPECT_EQ(Written("generalData")["Gameplay"]["StartFood"], 200);
  // JSON numbers compare by value, so 200.0 would pass the check above; this one makes sure the
  // integer type survives.
  EXPECT_TRUE(Written("generalData")["Gameplay"]["StartFood"].is_number_integer());
  const Json before = Original("enemiesData"), after = Written("enemiesData");
  for (const auto& [id, enemy] : before.items()) {
    EXPECT_DOUBLE_EQ(after[id]["Stats"]["Difficulty_3"]["maxHealth"].get<double>(),
                     enemy["Stats"]["Difficulty_3"]["maxHealth"].get<double>() * 0.5)
        << id;
    EXPECT_EQ(after[id]["Stats"]["Difficulty_1"], enemy["Stats"]["Difficulty_1"]) << id;
  }
  // Untouched files are copied as they are, keys in file order.
  EXPECT_EQ(Written("enemySpawnData"), Original("enemySpawnData"));
  EXPECT_EQ(Written("ChestsData")["Common"]["ItemsToDrop"][1], "Card");
  const Json warriors = Written("warriorsData");
  EXPECT_EQ(warriors["warrior_1_rare"]["SpawnTime"], 4.5);
  EXPECT_EQ(warriors["warrior_2_rare"]["SpawnTime"], 4.5);
  EXPECT_EQ(warriors["warrior_3_rare"]["SpawnTime"], Original("warriorsData")["warrior_3_rare"]["SpawnTime"]);
}

TEST_F(DataOverridesTest, MistakesAreNamed) {
  struct Case {
    const char* given;  // the --set text
    const char* named;  // a part of the message
    bool atAdd;         // refused when given, or only when written
  };
  // The first four can be refused from the text alone; the last three are well formed and fail
  // only against the keys and value types in the data.
  const Case cases[] = {
      {"generalData.Gameplay.StartFood", "expected", true},
      {"general.Gameplay.StartFood=2", "not a data file", true},
      {"generalData..StartFood=2", "empty part", true},
      {"generalData.Gameplay.StartFood*=much", "not a number", true},
      {"generalData.Gameplay.StartFod=2", "no such key", false},
      {"generalData.Gameplay.StartFood=\"many\"", "is a number", false},
      {"warriorsData.warrior_1_common.Name*=2", "not a number to multiply", false},
  };
  for (const Case& c : cases) {
    lab::DataOverrides o;
    std::string error;
    const bool added = o.Add(c.given, error);
    EXPECT_EQ(added, !c.atAdd) << c.given;
    if (added) {
      EXPECT_FALSE(o.Write(folder_, error)) << c.given;
    }
    EXPECT_NE(error.find(c.named), std::string::npos) << c.given << ": " << error;
  }
}

}  // namespace
