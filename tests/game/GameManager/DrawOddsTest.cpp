#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "DeckSlotsFixture.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/platform/Resources.h"

namespace GameManagerTests {
namespace {

using GameManager::ChestType;

// 100,000 real draws per check. A share p drawn n times spreads by
// sqrt(p (1 - p) / n), at most 0.0016; the tolerance is 0.0075, over four and
// a half such spreads, and it is far below any error the odds could make
// (the first entry's extra roll in weights that add up to 100 is 0.01).
constexpr int kDraws = 100000;
constexpr double kTolerance = 0.0075;

class DrawOdds : public DeckSlotsFixture {
 protected:
  void SetUp() override {
    DeckSlotsFixture::SetUp();
    // The game's own chest data, so the odds checked are those a player sees.
    const auto text = engine::Resources::LoadText("JSON/ChestsData");
    ASSERT_TRUE(text.has_value());
    gm->SetChestsData(ParseData(nlohmann::ordered_json::parse(*text), "JSON/ChestsData"));
    gm->SetGemsPricePer5Minutes(3);
    engine::Random::Seed(2027);
  }
  // The draws log a line each; the capture keeps them off the test's output.
  engine::Debug::Capture quiet_;
};

TEST_F(DrawOdds, SummonChancesMatchTheSummonDraw) {
  struct Case {
    std::vector<std::string> commons;
  };
  const std::vector<Case> cases = {{{"warrior_1_common", "warrior_2_common", "warrior_3_common"}},
                                   {{"warrior_5_common", "warrior_1_common"}},
                                   {{"warrior_4_common"}}};
  for (const Case& c : cases) {
    gm->PlayerDeck[GameManager::WarriorTier::Common] = c.commons;
    const GameManager::SummonOdds odds = gm->GetSummonOdds("");
    ASSERT_EQ(odds.warriors.size(), c.commons.size());
    EXPECT_FALSE(odds.forced);
    EXPECT_EQ(odds.foodPrice, kHireCost);
    std::map<std::string, int> drawn;
    for (int i = 0; i < kDraws; ++i) ++drawn[gm->DrawWarriorOfTier(GameManager::WarriorTier::Common)];
    double sum = 0;
    for (const auto& w : odds.warriors) {
      sum += w.chance;
      EXPECT_NEAR(static_cast<double>(drawn[w.warriorID]) / kDraws, w.chance, kTolerance) << w.warriorID;
    }
    EXPECT_NEAR(sum, 1.0, 1e-12);
  }
}

TEST_F(DrawOdds, ASetSummonGivesItsWarriorForSure) {
  const GameManager::SummonOdds odds = gm->GetSummonOdds("warrior_2_common");
  EXPECT_TRUE(odds.forced);
  ASSERT_EQ(odds.warriors.size(), 1u);
  EXPECT_EQ(odds.warriors[0].warriorID, "warrior_2_common");
  EXPECT_EQ(odds.warriors[0].chance, 1.0);
}

TEST_F(DrawOdds, CardPrizeChancesAndRangesMatchTheChestDraw) {
  for (ChestType type : GameManager::kAllChestTypes) {
    const GameManager::ChestOdds odds = gm->GetChestOdds(type);
    const engine::JsonNode data = gm->ChestData(type);
    EXPECT_EQ(odds.cardPrizes, static_cast<int>(data["ItemsToDrop"].Count()) - 1);
    ASSERT_EQ(odds.tiers.size(), 3u);
    std::map<std::string, int> tierCount;
    std::map<std::string, std::pair<int, int>> amountSeen;
    std::map<int, int> numberCount;
    for (int i = 0; i < kDraws; ++i) {
      const GameManager::RewardItem card = gm->DrawCardPrize(type);
      const std::string tier = ToString(GameManagerController::GetWarriorTier(card.first));
      ++tierCount[tier];
      ++numberCount[card.first[8] - '0'];
      auto [it, fresh] = amountSeen.try_emplace(tier, card.second, card.second);
      it->second.first = std::min(it->second.first, card.second);
      it->second.second = std::max(it->second.second, card.second);
    }
    for (const GameManager::CardTierOdds& t : odds.tiers) {
      const std::string tier = ToString(t.tier);
      EXPECT_NEAR(static_cast<double>(tierCount[tier]) / kDraws, t.chance, kTolerance) << ToString(type) << " " << tier;
      // Every amount in the shown range comes, and none outside it.
      EXPECT_EQ(amountSeen[tier], std::make_pair(t.minCards, t.maxCards)) << ToString(type) << " " << tier;
    }
    // With worlds 2 and 3 locked, warriors 1 to 3, a third each.
    EXPECT_EQ(odds.warriorNumbers, (std::vector<int>{1, 2, 3}));
    for (int n : odds.warriorNumbers) EXPECT_NEAR(static_cast<double>(numberCount[n]) / kDraws, 1.0 / 3, kTolerance);
    EXPECT_EQ(numberCount.size(), 3u);
  }
}

TEST_F(DrawOdds, CoinRangeIsWhatTheCoinDrawGives) {
  for (ChestType type : GameManager::kAllChestTypes) {
    const GameManager::ChestOdds odds = gm->GetChestOdds(type);
    ASSERT_TRUE(odds.hasCoins);
    int low = INT32_MAX, high = INT32_MIN;
    for (int i = 0; i < kDraws; ++i) {
      const int coins = gm->GetRandomCoinsForChest(type);
      low = std::min(low, coins);
      high = std::max(high, coins);
    }
    EXPECT_EQ(low, odds.minCoins) << ToString(type);
    EXPECT_EQ(high, odds.maxCoins) << ToString(type);
    EXPECT_EQ(odds.fullGemPrice, gm->GetChestGemOpenFullPrice(type));
    EXPECT_EQ(odds.gemsPer5Minutes, 3);
  }
}

TEST_F(DrawOdds, ChestTypeChancesMatchTheDrawAfterABattle) {
  // One battle length in each band, and the bands' edges, which take the earlier band.
  for (float seconds : {30.0f, 60.0f, 61.0f, 180.0f, 400.0f}) {
    const GameManager::ChestTypeOdds odds = gm->GetChestTypeOdds(seconds);
    ASSERT_EQ(odds.types.size(), 3u);
    const auto weights = gm->ChestTypeWeightsForBattle(seconds, false);
    std::map<ChestType, int> drawn;
    for (int i = 0; i < kDraws; ++i) ++drawn[GameManagerController::GetRandomBasedOnChance(weights)];
    for (const auto& t : odds.types) {
      EXPECT_NEAR(static_cast<double>(drawn[t.type]) / kDraws, t.chance, kTolerance)
          << seconds << " s, " << ToString(t.type);
    }
  }
  EXPECT_EQ(gm->GetChestTypeOdds(60).toMinutes, 1);
  EXPECT_EQ(gm->GetChestTypeOdds(61).fromMinutes, 1);
  EXPECT_EQ(gm->GetChestTypeOdds(61).toMinutes, 3);
}

TEST_F(DrawOdds, TheTutorialsChestShowsItsSetPrizes) {
  gm->SetNextRiggedChest(ChestType::Common, {{"coins", 250}, {"warrior_2_common", 15}});
  gm->SetBattleTimer(10);
  ASSERT_TRUE(gm->AddChest().has_value());
  const GameManager::ChestOdds odds = gm->GetChestOdds(ChestType::Common, gm->riggedChestSlot());
  EXPECT_TRUE(odds.fixed);
  EXPECT_EQ(odds.fixedItems, (GameManager::RewardList{{"coins", 250}, {"warrior_2_common", 15}}));
  // Another slot's chest of the same type is drawn as usual.
  EXPECT_FALSE(gm->GetChestOdds(ChestType::Common, gm->riggedChestSlot() + 1).fixed);
}

}  // namespace
}  // namespace GameManagerTests
