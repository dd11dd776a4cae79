/*
 * Reads a store's raw entries into totals, chests and counters, then judges them against the
 * game's bookkeeping rules. The constructor does the reading; Inconsistency looks at one store
 * alone, and BrokenRule compares two ledgers taken before and after a commit. Both return the
 * first problem they find as text, or an empty string. BrokenRule does not repeat the single-store
 * checks, so a caller who wants both has to call both.
 */
#include "app/StoreLedger.h"

#include <algorithm>
#include <regex>
#include <variant>

namespace {

const std::string kLow = "_lowBits";
const std::string kHigh = "_highBits";

// The size test is strict, so a name that is nothing but the suffix does not count as half of a
// number.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// An entry of another type is treated like a missing one.
std::optional<int> Int(const engine::StoredEntries& entries, const std::string& name) {
  auto it = entries.find(name);
  if (it == entries.end()) return std::nullopt;
  if (const auto* i = std::get_if<std::int32_t>(&it->second)) return *i;
  return std::nullopt;
}

// Joins the two stored 32-bit halves. Each goes through uint32 first, or a negative low half would
// spread its sign over the high one: high 0 and low -1 give 4294967295, while -1 and -1 give -1. A
// single missing half reads as 0 here and is left to Inconsistency to report.
std::optional<std::int64_t> Long(const engine::StoredEntries& entries, const std::string& name) {
  const auto low = Int(entries, name + kLow);
  const auto high = Int(entries, name + kHigh);
  if (!low && !high) return std::nullopt;
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(high.value_or(0))) << 32 |
                                   static_cast<std::uint32_t>(low.value_or(0)));
}

std::string Slot(int i) { return std::to_string(i); }

}  // namespace

// Keeps a reference to the entries, not a copy, so the map must outlive the ledger; a temporary
// would leave it dangling.
StoreLedger::StoreLedger(const engine::StoredEntries& stored) : entries(stored) {
  coins = Long(entries, "CurrentCoins").value_or(0);
  gems = Long(entries, "Gems").value_or(0);
  owedBattleCoins = Long(entries, "OwedBattleCoins");
  worldRewardOwed = Int(entries, "NewWorldUnlocked").value_or(0) == 1;
  tutorialDone = Int(entries, "IsTutorialDone").value_or(0) == 1;
  // The entry's presence is what counts, whatever its value or type.
  tutorialBegun = entries.count("TutorialStepReached") > 0;
  currentWorld = Int(entries, "CurrentWorld").value_or(0);
  runningSlot = Int(entries, "RunningChestSlot").value_or(-1);
  battles = Int(entries, "BattleCount").value_or(0);
  // World 0 needs no entry to be open, so a store without worlds still has its current world 0
  // unlocked.
  unlockedWorlds.insert(0);
  static const std::regex kWorld("WorldUnlocked_([0-9]+)");
  static const std::regex kWorldBattles("World_([0-9]+)_BattleCounter");
  static const std::regex kCards("(warrior_[0-9]_[a-z]+)_Cards");
  static const std::regex kLevel("(warrior_[0-9]_[a-z]+)_Level");
  for (const auto& [name, value] : entries) {
    std::smatch m;
    const auto* i = std::get_if<std::int32_t>(&value);
    // Worlds, counters, cards and levels are whole numbers, so text and float entries are passed
    // over.
    if (!i) continue;
    if (std::regex_match(name, m, kWorld) && *i == 1) unlockedWorlds.insert(std::stoi(m[1]));
    // Adds up over the worlds, for comparison with BattleCount: counters of 2 and 3 give 5.
    if (std::regex_match(name, m, kWorldBattles)) worldBattles += *i;
    if (std::regex_match(name, m, kCards)) cards[m[1]] = *i;
    if (std::regex_match(name, m, kLevel)) levels[m[1]] = *i;
  }
  for (int i = 0; i < 4; ++i) {
    Chest& c = chests[static_cast<size_t>(i)];
    c.taken = Int(entries, "ChestTaken_" + Slot(i)).value_or(0) == 1;
    c.hasType = entries.count("ChestType_" + Slot(i)) > 0;
    c.running = Int(entries, "ChestRunning_" + Slot(i)).value_or(0) == 1;
    c.openTime = Long(entries, "ChestOpenTime_" + Slot(i));
  }
  if (auto it = entries.find("TotalBattleTime"); it != entries.end()) {
    if (const auto* f = std::get_if<float>(&it->second)) totalBattleTime = *f;
  }
}

std::string StoreLedger::Inconsistency() const {
  for (const auto& [name, value] : entries) {
    // Tries both directions, so either half may be the lone one. For "Gems_lowBits" the suffix is
    // cut off and "Gems_highBits" looked up.
    for (const auto& [half, other] : {std::pair{kLow, kHigh}, std::pair{kHigh, kLow}}) {
      if (EndsWith(name, half) && !entries.count(name.substr(0, name.size() - half.size()) + other)) {
        return name + " without its other half";
      }
    }
  }
  int running = 0;
  for (int i = 0; i < 4; ++i) {
    const Chest& c = chests[static_cast<size_t>(i)];
    if (c.taken && !c.hasType) return "chest " + Slot(i) + " taken without its type";
    // Freeing a slot has to clear its type, running mark and open time together; a leftover would
    // attach itself to the next chest there.
    if (!c.taken && (c.hasType || c.running || c.openTime)) return "chest " + Slot(i) + " free but with entries left";
    if (c.running && !c.openTime) return "chest " + Slot(i) + " running without an open time";
    running += c.running ? 1 : 0;
  }
  if (running > 1) return std::to_string(running) + " chests running at once";
  // A negative slot means none is named. The test for more than 3 must come first, as it keeps the
  // index inside the array of four.
  if (runningSlot >= 0 && (runningSlot > 3 || !chests[static_cast<size_t>(runningSlot)].running)) {
    return "RunningChestSlot names slot " + std::to_string(runningSlot) + ", which runs no chest";
  }
  if (Int(entries, "PlayerDeckLoaded").value_or(0) == 1) {
    for (const char* tier : {"Common", "Rare", "Epic"}) {
      const std::string deck = std::string("PlayerDeck_") + tier;
      if (!entries.count(deck)) return "the deck flag without " + deck;
    }
  }
  if (battles != worldBattles) {
    return "BattleCount " + std::to_string(battles) + " but the worlds count " + std::to_string(worldBattles);
  }
  if (coins < 0 || gems < 0) return "negative coins or gems";
  for (const auto& [id, n] : cards) {
    if (n < 0) return id + " holds negative cards";
  }
  for (const auto& [id, n] : levels) {
    if (n < 1) return id + " is below level 1";
  }
  if (!unlockedWorlds.count(currentWorld)) return "the current world " + std::to_string(currentWorld) + " is locked";
  if (worldRewardOwed && currentWorld == 0) return "a world reward owed for the tutorial world";
  return {};
}

// Rules out a reset first, then collects what changed between the two stores, and at the end
// demands that gains and costs appear together. The early return matters: a reset drops coins,
// cards and chests at once and would break the later rules.
std::string StoreLedger::BrokenRule(const StoreLedger& before, const StoreLedger& after) {
  // A reset (the player's, or the start-up's after an unfinished tutorial)
  // takes everything at once and keeps nothing of it.
  if ((before.tutorialDone && !after.tutorialDone) || (before.tutorialBegun && !after.tutorialBegun)) {
    if (after.coins != 0 || after.gems != 0 || after.owedBattleCoins || after.worldRewardOwed) {
      return "a reset that kept coins, gems or what was owed";
    }
    for (const Chest& c : after.chests) {
      if (c.taken) return "a reset that kept a chest";
    }
    for (const auto& [id, n] : after.cards) {
      if (n != 0) return "a reset that kept the cards of " + id;
    }
    return {};
  }

  bool cardsUp = false;
  std::set<std::string> cardsDown;
  for (const auto& [id, n] : after.cards) {
    // A card without an entry counts as 0, so a first card is a gain.
    const int was = before.cards.count(id) ? before.cards.at(id) : 0;
    if (n > was) cardsUp = true;
    if (n < was) cardsDown.insert(id);
  }
  // The loop above sees just the cards still present; this one catches those whose entry vanished
  // while they held some.
  for (const auto& [id, was] : before.cards) {
    if (!after.cards.count(id) && was > 0) cardsDown.insert(id);
  }
  std::set<std::string> levelledUp;
  for (const auto& [id, n] : after.levels) {
    // A missing level counts as 1, so a first entry of 2 is a proper level-up. From 3, only 3 or 4
    // may follow; 5 is refused.
    const int was = before.levels.count(id) ? before.levels.at(id) : 1;
    if (n == was + 1) levelledUp.insert(id);
    if (n != was && n != was + 1) return id + " went from level " + std::to_string(was) + " to " + std::to_string(n);
  }

  std::string collected;
  bool runningCollected = false;
  bool openedEarlier = false;
  bool chestAdded = false;
  for (int i = 0; i < 4; ++i) {
    const Chest& b = before.chests[static_cast<size_t>(i)];
    const Chest& a = after.chests[static_cast<size_t>(i)];
    if (b.taken && !a.taken) {
      collected += (collected.empty() ? "" : ", ") + Slot(i);
      // Remembered because collecting a chest that was still running is one of the two things gems
      // may pay for.
      runningCollected = runningCollected || b.running;
    }
    if (!b.taken && a.taken) chestAdded = true;
    // Paying to open a chest shows as an open time moved forward while the chest stays in its
    // slot.
    if (b.taken && a.taken && b.openTime && a.openTime && *a.openTime < *b.openTime) openedEarlier = true;
    if (!b.running && a.running && (!a.openTime || after.runningSlot != i)) {
      return "chest " + Slot(i) + " started without its open time or the running slot";
    }
  }
  const bool rewardPaid = before.worldRewardOwed && !after.worldRewardOwed;
  const bool owedPaid = before.owedBattleCoins && !after.owedBattleCoins;
  // Gems are left out: a gain in gems alone does not count as a payment.
  const bool paid = after.coins > before.coins || cardsUp;
  const bool spentCoins = after.coins < before.coins;

  if (paid && collected.empty() && !rewardPaid && !owedPaid) {
    return "coins or cards paid without a chest, a world reward or battle coins used up";
  }
  if (!collected.empty() && !paid) return "chest " + collected + " emptied without its prizes";
  if (rewardPaid && !paid) return "the world reward cleared without its prizes";
  // With 50 owed, going from 100 to 150 coins passes and 149 fails. A negative debt is taken as 0,
  // so it cannot excuse a loss of coins. The test of owedPaid comes first because it guarantees
  // the optional holds a value.
  if (owedPaid && after.coins - before.coins < std::max<std::int64_t>(*before.owedBattleCoins, 0)) {
    return "owed battle coins cleared without being paid";
  }
  if (spentCoins && levelledUp.empty()) return "coins spent without a level-up";
  // Together with the checks on either side this ties three changes into one commit: a level up,
  // coins down and the same warrior's cards down.
  for (const std::string& id : levelledUp) {
    if (!spentCoins || !cardsDown.count(id)) return id + " levelled up without paying its coins and cards";
  }
  for (const std::string& id : cardsDown) {
    if (!levelledUp.count(id)) return "cards of " + id + " taken without a level-up";
  }
  if (after.gems < before.gems && !openedEarlier && !runningCollected) return "gems spent without opening a chest";
  if (openedEarlier && after.gems >= before.gems) return "a chest opened early without paying gems";

  // A battle's end lands whole: its chest, its coins and its unlock go with its time.
  const bool battleTimeChanged = before.totalBattleTime != after.totalBattleTime;
  // Notices just a debt where none stood before; a changed amount is not counted as new.
  const bool owedAdded = !before.owedBattleCoins && after.owedBattleCoins;
  const bool worldAdded = after.unlockedWorlds.size() > before.unlockedWorlds.size();
  if ((chestAdded || owedAdded || worldAdded) && !battleTimeChanged) {
    return "a chest, battle coins or a world given apart from the end of its battle";
  }
  if (worldAdded && !after.worldRewardOwed) return "a world unlocked without its reward owed";
  return {};
}
