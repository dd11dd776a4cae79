#pragma once

#include <string>
#include <vector>

#include "Scripts/GameManager/GameTypes.h"

namespace GameManager {

// What a random draw can give and how likely each outcome is, worked out by
// the game manager from the data and the pick rule the draws themselves use.
// The odds popups and the automation state show these numbers; chances are
// shares of 1.

// The next summon of the battle HUD: a Common warrior of the deck.
struct SummonOdds {
  struct Warrior {
    std::string warriorID;
    WarriorTier tier = WarriorTier::Common;
    double chance = 0;
  };
  int foodPrice = 0;
  // The summon draws from this tier (a HUD summon is always Common; merges
  // give the next tiers).
  WarriorTier tier = WarriorTier::Common;
  // The tutorial has fixed the next summon: it gives that one warrior.
  bool forced = false;
  std::vector<Warrior> warriors;
};

// One card prize's tier: its chance and the cards it gives (both ends included).
struct CardTierOdds {
  WarriorTier tier = WarriorTier::Common;
  double chance = 0;
  int minCards = 0;
  int maxCards = 0;
};

// What a chest of one type gives when it is opened.
struct ChestOdds {
  ChestType type = ChestType::Common;
  // The chest's prizes are fixed in advance (the tutorial's first chest).
  bool fixed = false;
  RewardList fixedItems;
  // The coin prize, both ends included, when the chest has one.
  bool hasCoins = false;
  int minCoins = 0;
  int maxCoins = 0;
  // How many card prizes, each drawn on its own: a tier, an amount, then one
  // of `warriorNumbers` with the same chance each.
  int cardPrizes = 0;
  std::vector<CardTierOdds> tiers;
  std::vector<int> warriorNumbers;
  int minutesToOpen = 0;
  // Opening at once: this many gems per started five minutes left, never
  // more than the full price.
  int gemsPer5Minutes = 0;
  int fullGemPrice = 0;
};

// The chest a battle of some length wins: each type's chance.
struct ChestTypeOdds {
  float battleSeconds = 0;
  // The battle-length band (minutes) whose multipliers applied; -1 for none.
  int fromMinutes = -1;
  int toMinutes = -1;
  struct Type {
    ChestType type = ChestType::Common;
    double chance = 0;
  };
  std::vector<Type> types;
};

}  // namespace GameManager
