/*
 * Turns odds already worked out elsewhere into the text lines of the summon and chest popups.
 * Whole lines are built from two small pieces, a percentage and a number range, so both popups
 * round and write numbers alike. The functions keep no state; warrior names come from the caller's
 * nameOf, which must be callable whenever a line names a warrior. A set outcome (forced or fixed)
 * takes its own branch and lists no chances.
 */
#include "Scripts/Utilities/OddsTexts.h"

#include <cmath>
#include <cstdio>

#include "Scripts/GameManager/GameTypes.h"

namespace Utilities {

namespace {

const char* const kDash = "\u2013";  // an en dash, as in "12–40"

// Singular only when both ends are 1: (1, 1) gives "1 card", while (1, 3) and (0, 0) take "cards".
std::string Cards(int from, int to) {
  return OddsTexts::Range(from, to) + (to == 1 && from == 1 ? " card" : " cards");
}

// "m:ss" of a battle's length.
std::string BattleLength(float seconds) {
  // The fraction is dropped and a negative length counts as 0. Minutes do not roll over into
  // hours: 125.9 gives "2:05" and 3725 gives "62:05".
  const int whole = std::max(0, static_cast<int>(seconds));
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
  return text;
}

}  // namespace

// Takes a fraction, not a percentage: 0.25 gives "25%".
std::string OddsTexts::Percent(double chance) {
  const double percent = chance * 100.0;
  if (percent <= 0) return "0%";
  // From 0.05 on, rounding to tenths gives at least 0.1, so a possible outcome does not read as
  // "0.0%".
  if (percent < 0.05) return "<0.1%";
  const double tenths = std::round(percent * 10.0) / 10.0;
  char text[32];
  // Decides after rounding whether a decimal is shown: 0.125 gives "12.5%", but 0.9996 becomes
  // 99.96, rounds to 100.0 and is written "100%".
  if (std::fabs(tenths - std::round(tenths)) < 1e-9) {
    std::snprintf(text, sizeof text, "%.0f%%", tenths);
  } else {
    std::snprintf(text, sizeof text, "%.1f%%", tenths);
  }
  return text;
}

std::string OddsTexts::Range(int from, int to) {
  if (from == to) return std::to_string(from);
  return std::to_string(from) + kDash + std::to_string(to);
}

std::string OddsTexts::SummonTitle() { return "SUMMON ODDS"; }

std::vector<std::string> OddsTexts::SummonLines(const GameManager::SummonOdds& odds, const NameOf& nameOf) {
  std::vector<std::string> lines;
  lines.push_back("Price: " + std::to_string(odds.foodPrice) + " food");
  if (odds.forced) {
    // A forced summon reads only the first warrior; "?" keeps an empty list from being indexed.
    lines.push_back("This summon is set: " + (odds.warriors.empty() ? std::string("?") : nameOf(odds.warriors[0].warriorID)));
    return lines;
  }
  lines.push_back("A " + GameManager::ToString(odds.tier) + " warrior of your deck:");
  if (odds.warriors.empty()) lines.push_back("none in your deck");
  for (const GameManager::SummonOdds::Warrior& w : odds.warriors) {
    lines.push_back(nameOf(w.warriorID) + "  " + Percent(w.chance));
  }
  lines.push_back("Rare and Epic come from merging 3 equal warriors");
  return lines;
}

std::string OddsTexts::ChestTitle(const GameManager::ChestOdds& odds) {
  std::string name = GameManager::ToString(odds.type);
  // toupper takes an unsigned char value; a negative char passed directly would be undefined
  // behaviour.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name + " CHEST ODDS";
}

std::vector<std::string> OddsTexts::ChestLines(const GameManager::ChestOdds& odds, bool running,
                                               const NameOf& nameOf) {
  std::vector<std::string> lines;
  if (odds.fixed) {
    lines.push_back("This chest's prizes are set:");
    for (const GameManager::RewardItem& item : odds.fixedItems) {
      // The id "coins" marks the currency; any other id is passed to nameOf as a warrior's.
      if (item.first == "coins") {
        lines.push_back(std::to_string(item.second) + " coins");
      } else {
        lines.push_back(Cards(item.second, item.second) + " of " + nameOf(item.first));
      }
    }
  } else {
    if (odds.hasCoins) lines.push_back(Range(odds.minCoins, odds.maxCoins) + " coins  100%");
    if (odds.cardPrizes > 0) {
      lines.push_back(std::to_string(odds.cardPrizes) + (odds.cardPrizes == 1 ? " card prize:" : " card prizes, each:"));
      for (const GameManager::CardTierOdds& tier : odds.tiers) {
        lines.push_back(GameManager::ToString(tier.tier) + " " + Percent(tier.chance) + ": " +
                        Cards(tier.minCards, tier.maxCards));
      }
      // Each warrior of a tier is given the same share: 8 warriors give 1/8, "12.5%". With none,
      // the guard avoids dividing by zero and shows "0%".
      const size_t n = odds.warriorNumbers.size();
      lines.push_back("of 1 of " + std::to_string(n) + " warriors of that tier, " +
                      Percent(n > 0 ? 1.0 / static_cast<double>(n) : 0.0) + " each");
    }
  }
  if (running) {
    lines.push_back("Open now: " + std::to_string(odds.gemsPer5Minutes) +
                    " gems per started 5 minutes left, at most " + std::to_string(odds.fullGemPrice));
  } else {
    lines.push_back("Opens " + std::to_string(odds.minutesToOpen) + " min after you start it");
  }
  return lines;
}

std::string OddsTexts::ChestAfterBattleLine(const GameManager::ChestTypeOdds& odds) {
  std::string line = "A " + BattleLength(odds.battleSeconds) + " battle: ";
  bool first = true;
  for (const GameManager::ChestTypeOdds::Type& t : odds.types) {
    // The separator goes before each type but the first, so the line has no trailing comma, and an
    // empty list leaves just the battle length.
    if (!first) line += ", ";
    first = false;
    line += GameManager::ToString(t.type) + " " + Percent(t.chance);
  }
  return line;
}

}  // namespace Utilities
