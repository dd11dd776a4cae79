#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/platform/StoredSettings.h"

// What a store holds of the player's wealth and its sources, read from its
// entries the way the game reads them, and the rules that every commit of a
// session must keep: a player's action lands whole or not at all.
struct StoreLedger {
  struct Chest {
    bool taken = false;
    bool hasType = false;
    bool running = false;
    std::optional<std::int64_t> openTime;
  };

  explicit StoreLedger(const engine::StoredEntries& entries);

  // What no single store may hold: half of a long, a chest or a deck, counters
  // that disagree, negative wealth. Empty when the store is consistent.
  std::string Inconsistency() const;
  // What no commit may do from before to after: pay without using up what
  // pays (a chest, a world's reward, a battle's coins), use that up without
  // paying, spend without the effect bought, or split a battle's end. Empty
  // when the commit is one whole action.
  static std::string BrokenRule(const StoreLedger& before, const StoreLedger& after);

  const engine::StoredEntries& entries;
  std::int64_t coins = 0;
  std::int64_t gems = 0;
  std::optional<std::int64_t> owedBattleCoins;
  bool worldRewardOwed = false;
  bool tutorialDone = false;
  bool tutorialBegun = false;
  std::map<std::string, int> cards;
  std::map<std::string, int> levels;
  std::array<Chest, 4> chests;
  std::set<int> unlockedWorlds;
  int currentWorld = 0;
  int runningSlot = -1;
  int battles = 0;
  int worldBattles = 0;
  std::optional<float> totalBattleTime;
};
