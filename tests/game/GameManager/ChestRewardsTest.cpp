/*
 * Checks what a chest pays out: the coin and card ranges, the prize list built from the chest
 * data, the effect of unlocked worlds, unknown tiers, rigged chests and world rewards. A test
 * typically edits the data of the Common chest, marks slot 0 as holding one, collects it and
 * compares the returned list with the coin and card balances. Slots are mostly filled straight
 * through the store; the rigged chest test also wins chests with AddChest and so has to step game
 * time between wins. The random seed is set before each test, so the sampled results repeat from
 * run to run.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "GameManagerTestFixture.h"
#include "Scripts/Utilities/StoredSettingsForms.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"

namespace GameManagerTests {
namespace {

using GameManager::RewardList;
using Utilities::StoredSettingsForms;

class ChestRewardsTest : public GameManagerFixture {
 protected:
  void SetUp() override {
    GameManagerFixture::SetUp();
    // Seeding comes after the base setup, so random draws made there cannot shift the sequence a
    // test sees.
    engine::Random::Seed(11);
  }
  // The Common chest of the fixture with some keys replaced.
  void SetCommonChest(const nlohmann::ordered_json& changes) {
    // The catalogue is copied, so the changes of one call do not carry over into the next. Each
    // key is replaced whole, not merged: passing CardToDropAmounts with one tier drops the other
    // tiers.
    auto all = ChestCatalogue();
    for (const auto& [key, value] : changes.items()) all["Common"][key] = value;
    gm->SetChestsData(ParseData(all, "JSON/ChestsData"));
  }
  void Occupy(int slot, ChestType type) {
    // Writes the taken flag and the type by hand, with no open time, which avoids the random type
    // and the repeat guard of AddChest. The type is stored as the integer value of the enum.
    gm->SetChestSlotTaken(slot, true);
    engine::StoredSettings::instance().SetInt("ChestType_" + std::to_string(slot), static_cast<int>(type));
  }
  // With no "Currency" among the items a chest gives no coins, so the reward list holds card draws
  // alone.
  static nlohmann::ordered_json Cards(int count) { return nlohmann::ordered_json(std::vector<std::string>(count, "Card")); }
};

TEST_F(ChestRewardsTest, SummaryStartsTheCardRangeAtZero) {
  Occupy(0, ChestType::Common);
  GameManager::ChestInfo info = gm->GetChestInfo(0);
  EXPECT_EQ(info.ChestType, ChestType::Common);
  EXPECT_EQ(info.MinCoins, 100);
  EXPECT_EQ(info.MaxCoins, 200);
  EXPECT_EQ(info.MinCards, 0);  // "From" is 1
  EXPECT_EQ(info.MaxCards, 4);
  EXPECT_EQ(info.MinutesToOpen, 60);

  // Only the first entry in file order counts.
  SetCommonChest({{"CardToDropAmounts", {{"Epic", {{"From", 5}, {"To", 9}}}, {"Common", {{"From", 1}, {"To", 40}}}}}});
  // Epic is listed first, so its 9 becomes the maximum and the 40 of Common is ignored. This
  // relies on ordered_json, which keeps insertion order; plain nlohmann::json sorts its keys and
  // would put Common first.
  info = gm->GetChestInfo(0);
  EXPECT_EQ(info.MinCards, 0);
  EXPECT_EQ(info.MaxCards, 9);
  // An empty object has no first entry, and both ends of the card range then read as 0.
  SetCommonChest({{"CardToDropAmounts", nlohmann::ordered_json::object()}});
  info = gm->GetChestInfo(0);
  EXPECT_EQ(info.MinCards, 0);
  EXPECT_EQ(info.MaxCards, 0);
}

TEST_F(ChestRewardsTest, OneCoinPrizeFirstThenOneCardPrizePerOtherItem) {
  // The expected itemLogLines fit a search for coins that logs each item and ends at the first
  // "Currency": Card, Currency, Currency logs two lines, while Currency, Card, Card logs one.
  struct Case {
    std::vector<std::string> items;
    bool coins;
    size_t cards;
    size_t itemLogLines;
  };
  // A second "Currency" adds no second coin prize and no card. An item that is neither name, here
  // "Gem", counts as a card prize, so Card, Gem gives two card prizes and no coins.
  for (const Case& c : {Case{{"Currency", "Card", "Card"}, true, 2, 1}, Case{{"Card", "Currency", "Currency"}, true, 1, 2},
                        Case{{"Card", "Gem"}, false, 2, 2}, Case{{"Currency", "Currency"}, true, 0, 1}}) {
    SetCommonChest({{"ItemsToDrop", c.items}});
    Occupy(0, ChestType::Common);
    const std::int64_t coinsBefore = gm->CurrentCoins();
    // The cases share one game manager and its balances grow from case to case, so gains are
    // measured against a snapshot taken just before collecting.
    std::map<std::string, int> cardsBefore;
    for (const std::string& id : gm->WarriorIds()) cardsBefore[id] = gm->GetWarriorCards(id);

    engine::Debug::Capture log;
    const RewardList rewards = gm->CollectChest(0);
    const std::string label = "items starting " + c.items.front() + ", " + std::to_string(c.items.size()) + " long";
    ASSERT_EQ(rewards.size(), (c.coins ? 1 : 0) + c.cards) << label;
    size_t first = 0;
    if (c.coins) {
      EXPECT_EQ(rewards[0].first, "coins") << label;
      EXPECT_GE(rewards[0].second, 100);
      EXPECT_LT(rewards[0].second, 200);
      EXPECT_EQ(gm->CurrentCoins(), coinsBefore + rewards[0].second) << label;
      first = 1;
    } else {
      EXPECT_EQ(gm->CurrentCoins(), coinsBefore) << label;
    }
    std::map<std::string, int> gained;
    for (size_t i = first; i < rewards.size(); ++i) {
      EXPECT_NE(rewards[i].first, "coins") << label;
      // Two prizes may name the same warrior, so the amounts are summed per id first; comparing
      // each pair alone with the balance would fail on a repeat.
      gained[rewards[i].first] += rewards[i].second;
    }
    for (const auto& [id, amount] : gained) EXPECT_EQ(gm->GetWarriorCards(id), cardsBefore[id] + amount) << id;

    size_t itemLines = 0;
    // rfind with position 0 can match only at the start of the line, so this is a starts-with test
    // whose result adds 0 or 1.
    for (const auto& line : log.lines()) itemLines += line.text.rfind("Item Type : ", 0) == 0;
    EXPECT_EQ(itemLines, c.itemLogLines) << label;
    EXPECT_TRUE(log.Contains("Item Type : " + c.items.front())) << label;
    EXPECT_TRUE(gm->IsChestSlotFree(0)) << label;
  }
}

TEST_F(ChestRewardsTest, DrawnAmountsStopBeforeTheUpperBound) {
  // The range 100 to 200 has 100 possible values. If they are equally likely, 2000 draws miss a
  // given one with a chance of 0.99^2000, about 2 in a billion, so both ends should appear in the
  // set.
  std::set<int> coins;
  for (int i = 0; i < 2000; ++i) coins.insert(gm->GetRandomCoinsForChest(ChestType::Common));
  EXPECT_EQ(*coins.begin(), 100);
  EXPECT_EQ(*coins.rbegin(), 199);

  // Equal bounds are the edge case of an exclusive upper bound: 150 to 150 must give 150, not fail
  // as an empty range. Rare alone has a drop chance, so the Common amounts must not show up and
  // each of the 50 prizes is 7 Rare cards.
  SetCommonChest({{"CurrencyToDropAmounts", {{"Coins", {{"From", 150}, {"To", 150}}}}},
                  {"ItemsToDrop", Cards(50)},
                  {"CardToDropChances", {{"Rare", 1}}},
                  {"CardToDropAmounts", {{"Common", {{"From", 1}, {"To", 2}}}, {"Rare", {{"From", 7}, {"To", 7}}}}}});
  for (int i = 0; i < 20; ++i) EXPECT_EQ(gm->GetRandomCoinsForChest(ChestType::Common), 150);
  Occupy(0, ChestType::Common);
  for (const auto& [id, amount] : gm->CollectChest(0)) {
    EXPECT_EQ(GameManagerController::GetWarriorTier(id), WarriorTier::Rare) << id;
    EXPECT_EQ(amount, 7) << id;
  }
}

TEST_F(ChestRewardsTest, UnlockedWorldsDecideWhichWarriorsCardsCanBelongTo) {
  struct Case {
    bool world2, world3;
    std::set<std::string> ids;
  };
  // World 2 adds warrior_5 and world 3 adds warrior_4, so the numbers do not follow the order of
  // the worlds. Each world counts by itself: world 3 without world 2 still opens warrior_4.
  for (const Case& c :
       {Case{false, false, {"warrior_1_epic", "warrior_2_epic", "warrior_3_epic"}},
        Case{true, false, {"warrior_1_epic", "warrior_2_epic", "warrior_3_epic", "warrior_5_epic"}},
        Case{false, true, {"warrior_1_epic", "warrior_2_epic", "warrior_3_epic", "warrior_4_epic"}},
        Case{true, true, {"warrior_1_epic", "warrior_2_epic", "warrior_3_epic", "warrior_4_epic", "warrior_5_epic"}}}) {
    StoredSettingsForms::SetBool("WorldUnlocked_2", c.world2);
    StoredSettingsForms::SetBool("WorldUnlocked_3", c.world3);
    // Epic is the one tier with a chance, and 300 draws among at most five ids leave hardly any
    // risk of missing one. Comparing whole sets then catches a missing warrior as well as one from
    // a locked world.
    SetCommonChest({{"ItemsToDrop", Cards(300)}, {"CardToDropChances", {{"Epic", 4}}}});
    Occupy(0, ChestType::Common);
    const RewardList rewards = gm->CollectChest(0);
    EXPECT_EQ(rewards.size(), 300u);  // equal warriors stay separate pairs
    std::set<std::string> seen;
    for (const auto& [id, amount] : rewards) seen.insert(id);
    EXPECT_EQ(seen, c.ids) << "world 2 " << c.world2 << ", world 3 " << c.world3;
  }
}

TEST_F(ChestRewardsTest, UnknownTierKeysAreRefusedAndUnknownStoredTypesReadAsCommon) {
  SetCommonChest({{"CardToDropChances", {{"Common", 3}, {"Legendary", 1}}}});
  Occupy(0, ChestType::Common);
  // EXPECT_THROW would check the type of the error alone. Catching it here also lets the test
  // require that the message names both the bad key and the data file.
  try {
    gm->CollectChest(0);
    ADD_FAILURE() << "no error for the key Legendary";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("Legendary"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("JSON/ChestsData"), std::string::npos) << e.what();
  }

  // A stored type that names none (an edited save) reads as Common, with a
  // warning naming the entry, and never indexes past the table of types.
  for (int stored : {7, -1, INT32_MIN}) {
    engine::StoredSettings::instance().SetInt("ChestType_0", stored);
    // A new capture for each stored value means the warning has to name this value; a line from an
    // earlier pass cannot satisfy the check.
    engine::Debug::Capture log;
    EXPECT_EQ(gm->GetChestInfo(0).ChestType, ChestType::Common);
    EXPECT_EQ(gm->GetChestSlotStatus(0).chestType, ChestType::Common);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The stored entry \"ChestType_0\" holds " +
                                                             std::to_string(stored) +
                                                             ", which names no chest type; it is read as Common"));
  }
}

TEST_F(ChestRewardsTest, RiggedChestTakesTheNextWonSlotAndGivesExactlyItsList) {
  // Slot 0 is taken in advance, so the rigged chest has to land in slot 1, the lowest free one.
  Occupy(0, ChestType::Epic);
  const RewardList first{{"coins", 40}, {"warrior_2_common", 15}, {"warrior_1_common", 5}};
  gm->SetNextRiggedChest(ChestType::Rare, first);
  EXPECT_EQ(gm->riggedChestSlot(), -1);

  gm->SetBattleTimer(500);  // the battle length plays no part
  ASSERT_EQ(gm->AddChest(), ChestType::Rare);
  EXPECT_EQ(gm->riggedChestSlot(), 1);
  // AddChest refuses a call that comes too soon after the last one in game time; 5.1 seconds is
  // enough to get past that guard.
  StepGameTime(5.1);
  engine::Debug::Capture log;
  ASSERT_TRUE(gm->AddChest().has_value());  // an ordinary chest in slot 2
  EXPECT_TRUE(log.Contains("Apply Rigged Chest : False"));
  EXPECT_EQ(gm->riggedChestSlot(), 1);

  // Replacing the list of a placed rigged chest changes what its slot gives, not its type.
  const RewardList second{{"warrior_3_rare", 4}, {"coins", 25}, {"warrior_3_rare", 2}};
  gm->SetNextRiggedChest(ChestType::Epic, second);
  EXPECT_EQ(gm->riggedChestSlot(), 1);
  EXPECT_EQ(gm->GetChestTypeFromSlot(1), ChestType::Rare);

  // Collecting another slot must leave the rigged one waiting. An ordinary chest lists its coins
  // first, unlike the rigged list below, which has them in the middle.
  const RewardList other = gm->CollectChest(2);
  ASSERT_FALSE(other.empty());
  EXPECT_EQ(other.front().first, "coins");
  EXPECT_EQ(gm->riggedChestSlot(), 1);

  const std::int64_t coinsBefore = gm->CurrentCoins();
  // The rigged list comes back unchanged, order and repeated ids included. Its two warrior_3_rare
  // entries are both credited, 4 + 2 = 6.
  EXPECT_EQ(gm->CollectChest(1), second);
  EXPECT_EQ(gm->CurrentCoins(), coinsBefore + 25);
  EXPECT_EQ(gm->GetWarriorCards("warrior_3_rare"), 6);
  EXPECT_EQ(gm->riggedChestSlot(), -1);
  EXPECT_TRUE(gm->IsChestSlotFree(1));

  // Gone once collected: the next chest is an ordinary one.
  StepGameTime(5.1);
  log.Clear();
  ASSERT_TRUE(gm->AddChest().has_value());
  EXPECT_TRUE(log.Contains("Apply Rigged Chest : False"));
}

TEST_F(ChestRewardsTest, WorldRewards) {
  auto& store = engine::StoredSettings::instance();
  // World 0 has no reward list, so the items come back as an empty optional while the chest type
  // is still Common. Callers must test the optional before using it.
  store.SetInt("CurrentWorld", 0);
  EXPECT_EQ(gm->GetWorldRewardChestType(), ChestType::Common);
  EXPECT_FALSE(gm->GetWorldRewardItems().has_value());

  for (int world : {1, 2, 3}) {
    store.SetInt("CurrentWorld", world);
    EXPECT_EQ(gm->GetWorldRewardChestType(), ChestType::Epic) << world;
    ASSERT_TRUE(gm->GetWorldRewardItems().has_value()) << world;
    EXPECT_EQ(gm->GetWorldRewardItems()->front(), (GameManager::RewardItem{"coins", 15000})) << world;
  }

  store.SetInt("CurrentWorld", 2);
  const RewardList world2 = *gm->GetWorldRewardItems();
  EXPECT_EQ(world2, (RewardList{{"coins", 15000},
                                {"warrior_5_common", 15},
                                {"warrior_5_common", 5},
                                {"warrior_2_rare", 10},
                                {"warrior_3_epic", 5},
                                {"warrior_2_epic", 5}}));
  const std::int64_t coinsBefore = gm->CurrentCoins();
  gm->UpdateWarriorCards("warrior_2_rare", 3);
  // This overload pays out a ready list and needs no slot. Repeated ids add up, 15 + 5 = 20 for
  // warrior_5_common, and cards already held are kept, 3 + 10 = 13 for warrior_2_rare.
  gm->CollectChest(world2);
  EXPECT_EQ(gm->CurrentCoins(), coinsBefore + 15000);
  EXPECT_EQ(gm->GetWarriorCards("warrior_5_common"), 20);
  EXPECT_EQ(gm->GetWarriorCards("warrior_2_rare"), 13);
}

}  // namespace
}  // namespace GameManagerTests
