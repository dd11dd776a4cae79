/*
 * Compares the odds texts shown to the player, letter for letter, with hand-filled odds
 * structures. Numbers are formatted first, then whole lists of lines for chests and summons, where
 * a fixed chest or a forced summon replaces the usual lines with shorter ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Utilities/OddsTexts.h"

namespace {

using Utilities::OddsTexts;

TEST(OddsTexts, PercentsAndRanges) {
  struct Case {
    double chance;
    const char* shown;
  };
  // One decimal is shown, and dropped when it is zero. 0.0004 is 0.04% and would round to nothing,
  // so it reads "<0.1%", while 0.0006 is 0.06% and rounds up to "0.1%". 0.9996 is 99.96%, which
  // becomes "100%".
  for (const Case& c : std::vector<Case>{{0.0, "0%"}, {1.0, "100%"}, {0.25, "25%"}, {0.125, "12.5%"},
                                         {1.0 / 3, "33.3%"}, {0.0004, "<0.1%"}, {0.0006, "0.1%"}, {0.9996, "100%"},
                                         {0.81, "81%"}}) {
    EXPECT_EQ(OddsTexts::Percent(c.chance), c.shown) << c.chance;
  }
  EXPECT_EQ(OddsTexts::Range(12, 40), "12\u201340");
  // Equal ends collapse into a single number, which is also how the Epic line below gets "1 card".
  EXPECT_EQ(OddsTexts::Range(3, 3), "3");
}

// The brackets show in the expected lines where an id went through the naming function.
std::string Name(const std::string& id) { return "<" + id + ">"; }

TEST(OddsTexts, ChestLinesSayEveryPrizeAndTheRuleOfItsState) {
  GameManager::ChestOdds odds;
  odds.type = GameManager::ChestType::Rare;
  odds.hasCoins = true;
  odds.minCoins = 700;
  odds.maxCoins = 1199;
  odds.cardPrizes = 3;
  odds.tiers = {{GameManager::WarriorTier::Common, 0.51, 8, 15}, {GameManager::WarriorTier::Epic, 0.09, 1, 1}};
  // Only the count matters to the text: four numbers give "1 of 4" and 1 / 4 = 25% each.
  odds.warriorNumbers = {1, 2, 3, 5};
  odds.minutesToOpen = 60;
  odds.gemsPer5Minutes = 3;
  // Agrees with the two values above: 60 minutes hold 12 spans of five minutes, at 3 gems each.
  odds.fullGemPrice = 36;

  EXPECT_EQ(OddsTexts::ChestTitle(odds), "RARE CHEST ODDS");
  const std::vector<std::string> idle = OddsTexts::ChestLines(odds, false, Name);
  EXPECT_EQ(idle, (std::vector<std::string>{"700\u20131199 coins  100%", "3 card prizes, each:",
                                            "Common 51%: 8\u201315 cards", "Epic 9%: 1 card",
                                            "of 1 of 4 warriors of that tier, 25% each",
                                            "Opens 60 min after you start it"}));
  const std::vector<std::string> running = OddsTexts::ChestLines(odds, true, Name);
  EXPECT_EQ(running.back(), "Open now: 3 gems per started 5 minutes left, at most 36");

  // The coin range, tiers and warriors stay filled in, yet none of them may appear once the prizes
  // are fixed.
  odds.fixed = true;
  odds.fixedItems = {{"coins", 250}, {"warrior_2_common", 15}};
  EXPECT_EQ(OddsTexts::ChestLines(odds, false, Name),
            (std::vector<std::string>{"This chest's prizes are set:", "250 coins", "15 cards of <warrior_2_common>",
                                      "Opens 60 min after you start it"}));
}

TEST(OddsTexts, SummonLinesAndTheBattleLine) {
  GameManager::SummonOdds odds;
  odds.foodPrice = 40;
  odds.warriors = {{"warrior_1_common", GameManager::WarriorTier::Common, 0.6},
                   {"warrior_2_common", GameManager::WarriorTier::Common, 0.4}};
  EXPECT_EQ(OddsTexts::SummonLines(odds, Name),
            (std::vector<std::string>{"Price: 40 food", "A Common warrior of your deck:", "<warrior_1_common>  60%",
                                      "<warrior_2_common>  40%", "Rare and Epic come from merging 3 equal warriors"}));
  odds.forced = true;
  // A forced summon names its one warrior, without a percentage and without the line about
  // merging.
  odds.warriors.resize(1);
  EXPECT_EQ(OddsTexts::SummonLines(odds, Name),
            (std::vector<std::string>{"Price: 40 food", "This summon is set: <warrior_1_common>"}));

  GameManager::ChestTypeOdds battle;
  // The fraction is dropped, not rounded: 154 s are 2 minutes and 34 seconds, where rounding would
  // give 2:35.
  battle.battleSeconds = 154.7f;
  battle.types = {{GameManager::ChestType::Common, 0.2}, {GameManager::ChestType::Rare, 0.667},
                  {GameManager::ChestType::Epic, 0.133}};
  EXPECT_EQ(OddsTexts::ChestAfterBattleLine(battle), "A 2:34 battle: Common 20%, Rare 66.7%, Epic 13.3%");
}

}  // namespace
