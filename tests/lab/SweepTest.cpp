#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Resources.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "lab/DataOverrides.h"
#include "lab/GameLaunch.h"
#include "lab/Sweep.h"
#include "lab/WorkerPool.h"

namespace {

using Json = nlohmann::json;

class SweepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lab::GameLaunch::QuietLogs();
    engine::Resources::SetDataDir({});
  }
  void TearDown() override { engine::Resources::SetDataDir({}); }
};

TEST_F(SweepTest, ABattleGivesTheSameLineAgainAndOnAnyNumberOfWorkers) {
  lab::SweepGrid grid;
  grid.worlds = {1, 2};
  grid.seeds = {3, 4};
  const std::vector<lab::BattleSetup> battles = grid.Battles();
  ASSERT_EQ(battles.size(), 4u);
  auto play = [&](std::size_t i) { return lab::Sweep::PlayOne(battles[i], 900); };

  std::vector<std::string> one, three;
  std::string error;
  ASSERT_TRUE(lab::WorkerPool::Run(battles.size(), 1, play, one, nullptr, error)) << error;
  ASSERT_TRUE(lab::WorkerPool::Run(battles.size(), 3, play, three, nullptr, error)) << error;
  EXPECT_EQ(one, three);
  // In this process too, after other battles ran in it.
  EXPECT_EQ(play(3), one[3]);

  for (const std::string& line : one) {
    const Json j = Json::parse(line);
    EXPECT_EQ(j["kind"], "battle") << line;
    EXPECT_TRUE(j["ended"].get<bool>()) << line;
    EXPECT_GT(j["seconds"].get<double>(), 10) << line;
  }
  // Another seed plays another battle.
  EXPECT_NE(Json::parse(one[0])["seconds"], Json::parse(one[1])["seconds"]);
  const std::string table = lab::Sweep::WinTable(one);
  EXPECT_NE(table.find("world 2 difficulty 1 tower 1 levels 1 deck default policy greedy: wins "), std::string::npos)
      << table;
}

// A battle that stands still: warriors that deal no damage hold back enemies
// that deal almost none, so neither the boss nor the tower can fall (as when
// the enemies' healers out-heal the warriors at the tower, or only healers are
// summoned). It would run to the lab's bound; the enemies' rage ends it.
TEST_F(SweepTest, ABattleThatStandsStillEndsOnceTheEnemiesRage) {
  lab::DataOverrides o;
  std::string error;
  ASSERT_TRUE(o.Add("warriorsData.*.Stats.attackDamage=0", error)) << error;
  ASSERT_TRUE(o.Add("warriorsData.*.UpgradeDamageStep=0", error)) << error;
  ASSERT_TRUE(o.Add("enemiesData.*.Stats.*.attackDamage*=0.01", error)) << error;
  const auto folder = std::filesystem::temp_directory_path() / ("lab-standstill-" + std::to_string(::getpid()));
  ASSERT_TRUE(o.Write(folder, error)) << error;
  engine::Resources::SetDataDir(folder);
  lab::BattleSetup setup;
  setup.world = 1;
  setup.seed = 3;
  const Json j = Json::parse(lab::Sweep::PlayOne(setup, 3600));
  std::filesystem::remove_all(folder);
  ASSERT_EQ(j["kind"], "battle") << j.dump();
  EXPECT_TRUE(j["ended"].get<bool>()) << j.dump();
  EXPECT_FALSE(j["won"].get<bool>()) << j.dump();
  EXPECT_GT(j["seconds"].get<double>(), GameManager::GameManagerController::kRageAfterSeconds) << j.dump();
  EXPECT_LT(j["seconds"].get<double>(), 1800) << j.dump();
}

TEST_F(SweepTest, DataThatTheGameRefusesIsReportedWithItsKey) {
  lab::DataOverrides o;
  std::string error;
  ASSERT_TRUE(o.Add("generalData.Gameplay.HireWarriorFoodCost=-5", error));
  const auto folder = std::filesystem::temp_directory_path() / ("lab-bad-data-" + std::to_string(::getpid()));
  ASSERT_TRUE(o.Write(folder, error)) << error;
  engine::Resources::SetDataDir(folder);
  {
    lab::GameLaunch game(1, 0);
    EXPECT_FALSE(game.ready());
    EXPECT_NE(game.dataError().find("HireWarriorFoodCost"), std::string::npos) << game.dataError();
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
