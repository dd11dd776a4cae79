/*
 * Checks what the game reports about each warrior by joining two sources: the parsed JSON
 * catalogue, which gives order, names, types and base stats, and the stored settings, which hold
 * level, cards and the unlock mark per id. Stats and card costs are worked out from both at the
 * moment of asking, so a test changes a stored level or swaps warriorsData and then asks again.
 * Asking for a card's status can itself write the unlock mark, which makes the order of calls
 * matter in the tests on locking.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "GameManagerTestFixture.h"
#include "Scripts/Utilities/StoredSettingsForms.h"
#include "engine/core/Debug.h"
#include "engine/json/JsonError.h"

namespace GameManagerTests {
namespace {

using GameManager::WarriorCardStatus;
using GameManager::WarriorType;
using Utilities::StoredSettingsForms;

class WarriorCatalogueTest : public GameManagerFixture {
 protected:
  // warrior_1_common with fractions in its base stats and quotes in its text.
  void UseDetailedFirstWarrior() {
    auto all = WarriorCatalogue();
    // A reference, so the edits below land in the catalogue that is parsed at the end. A copy
    // would leave it unchanged.
    auto& w = all["warrior_1_common"];
    w["Info"] = "Swings a \"big\" sword";
    w["Type"] = "Tank";
    w["UpgradeCardsAmount"] = 10;
    w["UpgradeDamageStep"] = 3;
    w["UpgradeHealthStep"] = 20;
    w["UpgradeHealingStep"] = 1;
    // This and the next two stats have fractions that cutting off and rounding treat differently:
    // 12.7 has to become 12, not 13.
    w["Stats"]["attackDamage"] = 12.7;
    w["Stats"]["maxHealth"] = 100.9;
    w["Stats"]["healingPoints"] = 3.5;
    w["Stats"]["attackCooldown"] = 1.25;
    w["Stats"]["moveSpeed"] = 0.8;
    w["Stats"]["attackRange"] = 1.5;
    w["Stats"]["areaRange"] = 2.25;
    gm->warriorsData = ParseData(all, "JSON/warriorsData");
  }
};

TEST_F(WarriorCatalogueTest, IdsNameTheirTierInTheThirdPart) {
  EXPECT_EQ(GameManagerController::GetWarriorId(4, WarriorTier::Epic), "warrior_4_epic");
  EXPECT_EQ(GameManagerController::GetWarriorId(1, WarriorTier::Common), "warrior_1_common");
  EXPECT_EQ(GameManagerController::GetWarriorTier("warrior_3_rare"), WarriorTier::Rare);
  EXPECT_EQ(GameManagerController::GetWarriorTier("warrior_5_epic"), WarriorTier::Epic);
  // A capital first letter is accepted, while all capitals are refused below.
  EXPECT_EQ(GameManagerController::GetWarriorTier("warrior_2_Common"), WarriorTier::Common);

  // The bad ids are an unknown tier, no third part, wrong capitals, a doubled underscore that
  // leaves the third part empty, and no text at all.
  for (const std::string bad : {"warrior_1_legend", "warrior_1", "warrior_1_COMMON", "warrior_1__common", ""}) {
    try {
      GameManagerController::GetWarriorTier(bad);
      ADD_FAILURE() << "no error for \"" << bad << "\"";
    } catch (const std::invalid_argument& e) {
      // The message has to quote the id it refused. For the empty id that means a bare pair of
      // quotes.
      EXPECT_NE(std::string(e.what()).find("\"" + bad + "\""), std::string::npos) << e.what();
    }
  }
}

TEST_F(WarriorCatalogueTest, TierColours) {
  EXPECT_EQ(GameManagerController::GetWarriorTierColor(WarriorTier::Common), engine::Color::FromHex("#D2D2D2"));
  EXPECT_EQ(GameManagerController::GetWarriorTierColor(WarriorTier::Rare), engine::Color::FromHex("#00D2FF"));
  const engine::Color epic = GameManagerController::GetWarriorTierColor(WarriorTier::Epic);
  EXPECT_FLOAT_EQ(epic.r, 0xFC / 255.0f);
  EXPECT_FLOAT_EQ(epic.g, 1.0f);
  EXPECT_FLOAT_EQ(epic.b, 0.0f);
  try {
    // The three tiers are the only accepted values, so a number outside them must raise an error
    // and not fall back to some colour.
    GameManagerController::GetWarriorTierColor(static_cast<WarriorTier>(3));
    ADD_FAILURE() << "no error for tier 3";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("tier"), std::string::npos) << e.what();
  }
}

TEST_F(WarriorCatalogueTest, CatalogueFollowsTheFileOrder) {
  const std::vector<std::string> ids = gm->WarriorIds();
  // Five warriors in three tiers. The order runs through the tiers of one number before the next
  // number, so warrior 5 Epic sits at (5 - 1) * 3 + 2 = 14.
  ASSERT_EQ(ids.size(), 15u);
  EXPECT_EQ(ids[0], "warrior_1_common");
  EXPECT_EQ(ids[1], "warrior_1_rare");
  EXPECT_EQ(ids[2], "warrior_1_epic");
  EXPECT_EQ(ids[3], "warrior_2_common");
  EXPECT_EQ(ids[14], "warrior_5_epic");

  UseDetailedFirstWarrior();
  EXPECT_EQ(gm->GetWarriorName("warrior_2_rare"), "Warrior 2 Rare");
  EXPECT_EQ(gm->GetWarriorType("warrior_1_common"), WarriorType::Tank);
  EXPECT_EQ(gm->GetWarriorType("warrior_2_rare"), WarriorType::Melee);

  auto all = WarriorCatalogue();
  // Type names are case-sensitive. The parse outside EXPECT_THROW has to succeed, so the bad name
  // is only noticed when the type is asked for.
  all["warrior_2_rare"]["Type"] = "melee";
  gm->warriorsData = ParseData(all, "JSON/warriorsData");
  EXPECT_THROW(gm->GetWarriorType("warrior_2_rare"), engine::JsonError);
}

TEST_F(WarriorCatalogueTest, StatsGrowWithTheStoredLevelInWholeNumbers) {
  UseDetailedFirstWarrior();
  // Only the cards are stored here. The level has no entry yet and reads as 1, which gives the
  // bare base stats below.
  gm->UpdateWarriorCards("warrior_1_common", 7);

  GameManager::WarriorData one = gm->GetWarriorData("warrior_1_common");
  EXPECT_EQ(one.Name, "Warrior 1 Common");
  EXPECT_EQ(one.Tier, WarriorTier::Common);
  EXPECT_EQ(one.WarriorType, WarriorType::Tank);
  EXPECT_EQ(one.Level, 1);
  EXPECT_EQ(one.Attack, 12);
  EXPECT_EQ(one.Health, 100);
  EXPECT_EQ(one.HealingPoints, 3);
  EXPECT_FLOAT_EQ(one.AttackSpeed, 1.25f);
  // Ten times the value with the fraction dropped: 1.25 gives 12.5 and then 12, and the area range
  // 2.25 gives 22.5 and then 22.
  EXPECT_EQ(one.AttackSpeedInt(), 12);
  EXPECT_EQ(one.AreaDamageInt(), 22);
  // The description is the JSON form of the text, so it keeps its outer quotes and the backslashes
  // before the inner ones.
  EXPECT_EQ(one.Description, "\"Swings a \\\"big\\\" sword\"");
  EXPECT_EQ(one.Cards, 7);
  EXPECT_EQ(one.NextLevelCards, 10);

  gm->UpdateWarriorLevel("warrior_1_common", 4);
  GameManager::WarriorData four = gm->GetWarriorData("warrior_1_common");
  EXPECT_EQ(four.Level, 4);
  // Level 4 is three steps above level 1, so each growing stat gains three times its step: attack
  // 21, health 160, healing 6.
  EXPECT_EQ(four.Attack, 12 + 3 * 3);
  EXPECT_EQ(four.Health, 100 + 20 * 3);
  EXPECT_EQ(four.HealingPoints, 3 + 1 * 3);
  // Attack speed, move speed and range have no upgrade step and stay at their base values at any
  // level.
  EXPECT_FLOAT_EQ(four.AttackSpeed, 1.25f);
  EXPECT_FLOAT_EQ(four.Speed, 0.8f);
  EXPECT_FLOAT_EQ(four.Range, 1.5f);
  // The cost is UpgradeCardsAmount times the current level: 10 * 4 = 40, against 10 at level 1.
  EXPECT_EQ(four.NextLevelCards, 40);
}

TEST_F(WarriorCatalogueTest, LevelsAndCardsLiveInStoredSettings) {
  // With nothing stored, a warrior counts as level 1 with no cards.
  EXPECT_EQ(GameManagerController::GetWarriorLevel("warrior_3_epic"), 1);
  EXPECT_EQ(gm->GetWarriorCards("warrior_3_epic"), 0);
  gm->UpdateWarriorLevel("warrior_3_epic", 6);
  gm->UpdateWarriorCards("warrior_3_epic", 42);
  // Reads the raw keys to pin down their names, since progress saved under other names would no
  // longer be found.
  EXPECT_EQ(engine::StoredSettings::instance().GetInt("warrior_3_epic_Level"), 6);
  EXPECT_EQ(engine::StoredSettings::instance().GetInt("warrior_3_epic_Cards"), 42);
  EXPECT_EQ(GameManagerController::GetWarriorLevel("warrior_3_epic"), 6);
}

TEST_F(WarriorCatalogueTest, CardProgressTowardsTheNextLevel) {
  const std::string id = "warrior_2_common";  // UpgradeCardsAmount 10
  gm->UpdateWarriorLevel(id, 2);
  gm->UpdateWarriorCards(id, 25);
  EXPECT_EQ(gm->GetNextLevelCardsCost(id), 20);
  // Progress is not capped at 1: 25 cards against a cost of 10 * 2 = 20 give 1.25.
  EXPECT_FLOAT_EQ(gm->GetWarriorCardsUpgradeProgress(id), 1.25f);
  EXPECT_TRUE(gm->HasEnoughCardsForNextLevel(id));
  EXPECT_EQ(gm->GetWarriorUpgradeCardsStatus(id), "25/20");

  gm->UpdateWarriorCards(id, 20);
  // Exactly the cost is enough, and one card fewer is not.
  EXPECT_TRUE(gm->HasEnoughCardsForNextLevel(id));
  gm->UpdateWarriorCards(id, 19);
  EXPECT_FALSE(gm->HasEnoughCardsForNextLevel(id));

  gm->UpdateWarriorLevel(id, 4);
  gm->UpdateWarriorCards(id, 1234);
  // Thousands are grouped with a comma, and the cost follows the new level: 10 * 4 = 40.
  EXPECT_EQ(gm->GetWarriorUpgradeCardsStatus(id), "1,234/40");
}

TEST_F(WarriorCatalogueTest, FreshInstallUnlocksTheStartingDeckLazily) {
  auto& store = engine::StoredSettings::instance();
  // Listing the ids must not create any unlock mark. The marks appear only in the next loop, when
  // the status is asked for.
  for (const std::string& id : gm->WarriorIds()) EXPECT_FALSE(store.HasKey(id + "_Unlocked")) << id;

  int unlocked = 0, locked = 0;
  for (const std::string& id : gm->WarriorIds()) {
    // This call has a side effect for warriors of the starting deck: it stores their unlock mark.
    // Locked ones get no entry.
    const WarriorCardStatus status = gm->GetWarriorCardStatus(id);
    bool inStartingDeck = false;
    for (const auto& [tier, ids] : gm->startingDeck()) {
      inStartingDeck |= std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    EXPECT_EQ(status, inStartingDeck ? WarriorCardStatus::Available : WarriorCardStatus::Locked) << id;
    EXPECT_EQ(store.HasKey(id + "_Unlocked"), inStartingDeck) << id;
    (status == WarriorCardStatus::Locked ? locked : unlocked)++;
  }
  // The starting deck holds 3 + 3 + 2 = 8 of the 15 warriors, which leaves 7 locked.
  EXPECT_EQ(unlocked, 8);
  EXPECT_EQ(locked, 7);
  EXPECT_TRUE(StoredSettingsForms::GetBool("warrior_2_epic_Unlocked"));

  gm->LoadPlayerDeck();
  // The same warrior was Available in the loop above, before the deck was loaded into memory.
  // Being in the deck takes precedence over being unlocked.
  EXPECT_EQ(gm->GetWarriorCardStatus("warrior_1_common"), WarriorCardStatus::PlayerDeck);
  EXPECT_EQ(gm->GetWarriorCardStatus("warrior_4_common"), WarriorCardStatus::Locked);
}

TEST_F(WarriorCatalogueTest, CardsOrALevelUnlockForGood) {
  const std::string id = "warrior_4_common";
  EXPECT_EQ(gm->GetWarriorCardStatus(id), WarriorCardStatus::Locked);
  gm->UpdateWarriorCards(id, 1);
  EXPECT_EQ(gm->GetWarriorCardStatus(id), WarriorCardStatus::Available);
  // The level-up spends every card.
  gm->UpdateWarriorCards(id, 0);
  gm->UpdateWarriorLevel(id, 2);
  EXPECT_EQ(gm->GetWarriorCardStatus(id), WarriorCardStatus::Available);
  // Back at level 1 with no cards, nothing but the remembered unlock can keep the warrior
  // available.
  gm->UpdateWarriorLevel(id, 1);
  EXPECT_EQ(gm->GetWarriorCardStatus(id), WarriorCardStatus::Available);

  // A level above 1 unlocks by itself, without any cards.
  gm->UpdateWarriorLevel("warrior_5_epic", 2);
  EXPECT_EQ(gm->GetWarriorCardStatus("warrior_5_epic"), WarriorCardStatus::Available);
}

TEST_F(WarriorCatalogueTest, DeckAndUnlockAllOverrideTheLock) {
  gm->PlayerDeck[WarriorTier::Epic] = {"warrior_5_epic"};
  EXPECT_EQ(gm->GetWarriorCardStatus("warrior_5_epic"), WarriorCardStatus::PlayerDeck);
  // Deck membership is reported without storing an unlock, so it does not outlast the warrior's
  // place in the deck.
  EXPECT_FALSE(engine::StoredSettings::instance().HasKey("warrior_5_epic_Unlocked"));

  // The switch changes only the answer and writes nothing, which is why the warrior is locked
  // again once it is off.
  gm->UnlockAllCards = true;
  EXPECT_EQ(gm->GetWarriorCardStatus("warrior_4_rare"), WarriorCardStatus::Available);
  EXPECT_FALSE(engine::StoredSettings::instance().HasKey("warrior_4_rare_Unlocked"));
  gm->UnlockAllCards = false;
  EXPECT_EQ(gm->GetWarriorCardStatus("warrior_4_rare"), WarriorCardStatus::Locked);
}

TEST_F(WarriorCatalogueTest, GameResetZeroesEveryWarriorInFileOrder) {
  gm->UpdateWarriorCards("warrior_3_rare", 9);
  gm->UpdateWarriorLevel("warrior_3_rare", 5);
  // Capturing starts after the two updates above, so only lines logged by the reset are compared.
  engine::Debug::Capture log;
  gm->ResetGame();
  std::vector<std::string> lines;
  for (const auto& l : log.lines()) {
    // Keeps just the card lines, as the comparison is about their order and number and not about
    // what else the reset logs.
    if (l.text.find(" cards: ") != std::string::npos) lines.push_back(l.text);
  }
  std::vector<std::string> expected;
  for (const std::string& id : gm->WarriorIds()) expected.push_back(id + " cards: 0");
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(GameManagerController::GetWarriorLevel("warrior_3_rare"), 1);
}

TEST_F(WarriorCatalogueTest, SpriteComesFromTheWarriorFolder) {
  engine::Debug::Capture log;
  // Declared outside the block so that both results can be checked after the temporary sprite
  // folder is gone.
  engine::SpritePtr found, missing;
  {
    TempSpriteRoot sprites({"Sprites/WarriorSprites/warrior_1_common"});
    found = GameManagerController::GetWarriorSprite("warrior_1_common");
    missing = GameManagerController::GetWarriorSprite("warrior_2_common");
  }

  ASSERT_NE(found, nullptr);
  EXPECT_EQ(missing, nullptr);
  std::vector<std::string> lines;
  for (const auto& l : log.lines()) lines.push_back(l.text);
  // A missing sprite gives null and still logs its second line, with an empty name. The whole log
  // is compared, so an extra line would fail too.
  EXPECT_EQ(lines, (std::vector<std::string>{"Get Warrior Sprite  : warrior_1_common",
                                             "Get Warrior sprite name  : warrior_1_common",
                                             "Get Warrior Sprite  : warrior_2_common",
                                             "Get Warrior sprite name  : "}));
}

}  // namespace
}  // namespace GameManagerTests
