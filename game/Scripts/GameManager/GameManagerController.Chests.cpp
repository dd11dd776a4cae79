// Chest slots and their real-time timers, chest contents and world rewards.
// Slot state lives only in stored settings, on the wall clock in whole Unix
// seconds, so timers keep running while the game is closed.

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/Utilities/StoredSettingsForms.h"
#include "Scripts/Utilities/StringUtilities.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/StoredSettings.h"

namespace GameManager {

namespace {

using engine::Debug;
using engine::StoredSettings;
using Utilities::StoredSettingsForms;
using Utilities::StringUtilities;
using Utilities::TimeSpan;

constexpr const char* kRunningChestSlot = "RunningChestSlot";

std::string TakenKey(int i) { return "ChestTaken_" + std::to_string(i); }
std::string TypeKey(int i) { return "ChestType_" + std::to_string(i); }
std::string OpenTimeKey(int i) { return "ChestOpenTime_" + std::to_string(i); }
std::string RunningKey(int i) { return "ChestRunning_" + std::to_string(i); }

std::int64_t Now() { return engine::Time::UnixNow(); }

// A span of seconds, held within what a span can count: stored times and a
// clock far off (an edited save, a clock set a million years ahead) give the
// longest span instead of a wrapped one.
TimeSpan SecondsSpan(std::int64_t seconds) {
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / TimeSpan::TicksPerSecond;
  return TimeSpan(std::clamp(seconds, -kLimit, kLimit) * TimeSpan::TicksPerSecond);
}

// later - earlier in seconds, stopping at the ends of the range instead of wrapping.
std::int64_t SecondsBetween(std::int64_t later, std::int64_t earlier) {
  std::int64_t difference = 0;
  if (__builtin_sub_overflow(later, earlier, &difference)) {
    return later > earlier ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  }
  return difference;
}

// A slot's type comes from the store as a plain number; one that names no
// type is refused here rather than read past the table of names.
std::string ChestTypeName(ChestType type) {
  const int value = static_cast<int>(type);
  if (value < 0 || value >= static_cast<int>(kChestTypeNames.size())) {
    throw std::out_of_range("chest type " + std::to_string(value) + " is not Common, Rare or Epic");
  }
  return ToString(type);
}

// A chest never waits longer than its whole timer: a device clock set back
// while it runs would otherwise show, and price, more than a full wait.
std::int64_t FullWaitSeconds(const GameManagerController& gm, int index) {
  const std::int64_t minutes = gm.GetChestWaitingTime(gm.GetChestTypeFromSlot(index));
  return std::max<std::int64_t>(0, minutes * 60);
}

// From up to but not including To; From when the range is empty.
int DrawFromRange(const engine::JsonNode& range) {
  return engine::Random::Range(range["From"].AsInt(), range["To"].AsInt());
}

}  // namespace

engine::JsonNode GameManagerController::ChestData(ChestType chestType) const {
  return _chestsData[ChestTypeName(chestType)];
}

// --- Slots -------------------------------------------------------------------------------

bool GameManagerController::IsChestSlotFree(int index) const {
  return !StoredSettingsForms::GetBool(TakenKey(index));
}

void GameManagerController::SetChestSlotTaken(int index, bool status) {
  StoredSettingsForms::SetBool(TakenKey(index), status);
}

// An edited save can hold a number that names no chest type: it reads as a
// Common chest (with a warning naming the entry) instead of indexing past the
// table of types.
ChestType GameManagerController::GetChestTypeFromSlot(int slotIndex) const {
  const int stored = StoredSettings::instance().GetInt(TypeKey(slotIndex), 0);
  if (stored >= 0 && stored < static_cast<int>(kChestTypeNames.size())) return static_cast<ChestType>(stored);
  engine::Debug::LogWarning("The stored entry \"" + TypeKey(slotIndex) + "\" holds " + std::to_string(stored) +
                            ", which names no chest type; it is read as Common");
  return ChestType::Common;
}

// Reading the status is what ends a run in stored settings: the first read
// after the open time clears the slot's running flag.
ChestSlotStatus GameManagerController::GetChestSlotStatus(int index) {
  const ChestSlotStatus status = PeekChestSlotStatus(index);
  // The clock went back while the chest ran: its timer starts over from now,
  // so it opens one whole wait from now at the latest, as the view counts down.
  if (status.isRunning) {
    const std::int64_t full = FullWaitSeconds(*this, index);
    const std::int64_t now = Now();
    if (SecondsBetween(StoredSettingsForms::GetUnixTime(OpenTimeKey(index), -1), now) > full) {
      SetChestOpenTime(index, SecondsBetween(now, -full));
    }
  }
  // A ready chest's timer has stopped; the flag is written once, not at every
  // look (the menu asks every frame).
  if (status.isUnlocked && StoredSettingsForms::GetBool(RunningKey(index), false)) {
    StoredSettingsForms::SetBool(RunningKey(index), false);
  }
  return status;
}

ChestSlotStatus GameManagerController::PeekChestSlotStatus(int index) const {
  if (IsChestSlotFree(index)) throw std::logic_error("Chest slot is free");
  ChestSlotStatus status;
  status.chestType = GetChestTypeFromSlot(index);
  const std::int64_t openTime = StoredSettingsForms::GetUnixTime(OpenTimeKey(index), -1);
  const bool running = StoredSettingsForms::GetBool(RunningKey(index), false);
  const std::int64_t now = Now();
  status.isUnlocked = openTime != -1 && now >= openTime;
  status.isRunning = !status.isUnlocked && running;
  status.remainingTime = SecondsSpan(std::min(SecondsBetween(openTime, now), FullWaitSeconds(*this, index)));
  return status;
}

// A stored slot outside the slots reads as none (the next refresh finds the running chest again).
int GameManagerController::RunningChestSlot() const {
  const int slot = StoredSettings::instance().GetInt(kRunningChestSlot, -1);
  return slot >= 0 && slot < CHESTS_COUNT ? slot : -1;
}

void GameManagerController::RefreshRunningChest() {
  StoredSettings::instance().SetInt(kRunningChestSlot, -1);
  for (int i = 0; i < CHESTS_COUNT; ++i) {
    if (IsChestSlotFree(i)) continue;
    if (GetChestSlotStatus(i).isRunning) {
      StoredSettings::instance().SetInt(kRunningChestSlot, i);
      return;
    }
  }
}

bool GameManagerController::CanStartChest() {
  RefreshRunningChest();
  return RunningChestSlot() == -1;
}

// Each type's base weight, then the multipliers of the first battle-length
// band that holds the battle: longer battles favour better chests. `band`
// receives that band's index, -1 for none.
std::vector<std::pair<ChestType, int>> GameManagerController::ChestTypeWeightsForBattle(float battleSeconds, bool log,
                                                                                        int* band) const {
  std::vector<std::pair<ChestType, int>> weights;
  for (ChestType type : kAllChestTypes) weights.emplace_back(type, ChestData(type)["ChanceToDropAfterBattle"].AsInt());
  if (band) *band = -1;
  for (size_t i = 0; i < _chestsChancesRatios.size(); ++i) {
    const ChanceRange& range = _chestsChancesRatios[i];
    const float from = static_cast<float>(range.fromMinutes) * 60.0f;
    const float to = static_cast<float>(range.toMinutes) * 60.0f;
    if (log) {
      Debug::Log("minTime " + StringUtilities::floatToString(from) + " " + " maxTime " +
                 StringUtilities::floatToString(to));
    }
    if (!(from <= battleSeconds && battleSeconds <= to)) continue;
    if (band) *band = static_cast<int>(i);
    for (auto& [type, weight] : weights) {
      const auto ratio = std::find_if(range.ratios.begin(), range.ratios.end(),
                                      [type = type](const auto& r) { return r.first == type; });
      if (ratio == range.ratios.end()) continue;
      if (log) Debug::Log("defaultChange chance for " + ToString(type) + " : " + std::to_string(weight));
      const float product = ratio->second * static_cast<float>(weight);
      if (log) {
        Debug::Log("new chance is " + StringUtilities::floatToString(product) + " with ratio chanceRatios.Value " +
                   StringUtilities::floatToString(ratio->second));
      }
      weight = static_cast<int>(product);
      if (log) Debug::Log("new chance for " + ToString(type) + " : " + std::to_string(weight));
    }
    break;
  }
  return weights;
}

// Called by the end-of-battle popup. The guard keeps a popup that is shown
// twice in quick succession from handing out two chests for one battle.
std::optional<ChestType> GameManagerController::AddChest() {
  const double now = engine::Time::time();
  if (now - static_cast<double>(_lastRewardedChestTimestamp) < 5.0) return std::nullopt;
  Debug::Log("AddChest _battleTimer : " + StringUtilities::floatToString(_battleTimer));
  _lastRewardedChestTimestamp = static_cast<float>(now);

  RefreshRunningChest();
  int slot = -1;
  for (int i = 0; i < CHESTS_COUNT && slot == -1; ++i) {
    if (IsChestSlotFree(i)) slot = i;
  }
  if (slot == -1) return std::nullopt;

  const std::vector<std::pair<ChestType, int>> weights = ChestTypeWeightsForBattle(_battleTimer, true);

  const bool rigged = !_riggedChest.empty() && _riggedChestSlot == -1;
  Debug::Log(std::string("Apply Rigged Chest : ") + (rigged ? "True" : "False"));
  ChestType type;
  if (rigged) {
    type = _riggedChestType;
    _riggedChestSlot = slot;
  } else {
    type = GetRandomBasedOnChance(weights);
  }
  Debug::Log("New Chest Type : " + ToString(type));

  // No open time is written: the slot was emptied without one, so the chest waits idle.
  // The three entries go in one commit: a kill between them would mistake the chest.
  StoredSettings::Batch batch;
  SetChestSlotTaken(slot, true);
  StoredSettings::instance().SetInt(TypeKey(slot), static_cast<int>(type));
  StoredSettingsForms::SetBool(RunningKey(slot), false);
  return type;
}

void GameManagerController::RemoveChest(int index) {
  StoredSettings::Batch batch;
  SetChestSlotTaken(index, false);
  StoredSettings::instance().DeleteKey(TypeKey(index));
  StoredSettingsForms::DeleteLong(OpenTimeKey(index));
  StoredSettings::instance().DeleteKey(RunningKey(index));
  RefreshRunningChest();
}

// The battle screen offers this only while CanStartChest holds.
void GameManagerController::StartChestTimer(int index) {
  StoredSettings::Batch batch;
  const int minutes = GetChestWaitingTime(GetChestTypeFromSlot(index));
  SetChestOpenTime(index, SecondsBetween(Now(), -static_cast<std::int64_t>(minutes) * 60));
  StoredSettingsForms::SetBool(RunningKey(index), true);
  RefreshRunningChest();
}

void GameManagerController::SetChestOpenTime(int index, std::int64_t unixSeconds) {
  SaveDateTimeAsUnix(OpenTimeKey(index), unixSeconds);
}

void GameManagerController::SaveDateTimeAsUnix(const std::string& key, std::int64_t unixSeconds) {
  StoredSettingsForms::SetUnixTime(key, unixSeconds);
}

TimeSpan GameManagerController::GetChestRemainingTime(int index) const {
  const std::int64_t left = SecondsBetween(StoredSettingsForms::GetUnixTime(OpenTimeKey(index), 0), Now());
  return SecondsSpan(std::min(left, FullWaitSeconds(*this, index)));
}

void GameManagerController::ForceClearAllChests() {
  StoredSettings::Batch batch;
  StoredSettings::instance().SetInt(kRunningChestSlot, -1);
  for (int i = 0; i < CHESTS_COUNT; ++i) {
    if (!IsChestSlotFree(i)) RemoveChest(i);
  }
}

engine::SpritePtr GameManagerController::GetChestSprite(ChestType chestType, bool isOpen) {
  return engine::Sprite::Load("Sprites/Chests/" + ChestTypeName(chestType) + "_Chest_" + (isOpen ? "Open" : "Closed"));
}

// --- Timer length and gem prices ---------------------------------------------------------

int GameManagerController::GetChestWaitingTime(ChestType chestType) const {
  return ChestData(chestType)["MinutesToOpen"].AsInt();
}

// The whole wait's price: one step per started five minutes, so a chest that
// waits under five minutes still costs one step (rounding down sold it for 0).
int GameManagerController::GetChestGemOpenFullPrice(ChestType chestType) const {
  return _gemsPricePer5Minutes * ((GetChestWaitingTime(chestType) + 4) / 5);
}

// One price step per started five whole minutes left, never above the full price.
int GameManagerController::GetChestGemOpenPrice(int slotIndex) {
  const ChestSlotStatus status = GetChestSlotStatus(slotIndex);
  const std::int64_t minutes = status.remainingTime.ticks() / TimeSpan::TicksPerMinute;
  const std::int64_t price = static_cast<std::int64_t>(_gemsPricePer5Minutes) * (minutes / 5 + 1);
  if (price < 1) return 1;
  return static_cast<int>(std::min<std::int64_t>(price, GetChestGemOpenFullPrice(status.chestType)));
}

// The battle screen checks the price first; too few gems change nothing. The
// running flag stays on until the next status read sees the chest ready. A
// chest whose time is already up is never sold: it opens for nothing.
void GameManagerController::UnlockChestWithGems(int slotIndex) {
  if (GetChestSlotStatus(slotIndex).isUnlocked) return;
  const int price = GetChestGemOpenPrice(slotIndex);
  if (Gems() < price) return;
  SetGems(Gems() - price);
  SetChestOpenTime(slotIndex, Now() - 5);
}

// --- Contents --------------------------------------------------------------------------------

ChestInfo GameManagerController::GetChestInfo(int index) const {
  const ChestType type = GetChestTypeFromSlot(index);
  const engine::JsonNode data = ChestData(type);
  const engine::JsonNode coins = data["CurrencyToDropAmounts"]["Coins"];
  ChestInfo info;
  info.ChestType = type;
  info.MinCoins = coins["From"].AsInt();
  info.MaxCoins = coins["To"].AsInt();
  // The battle screen shows the range of the first card entry, starting at 0.
  const engine::JsonNode amounts = data["CardToDropAmounts"];
  if (amounts.Count() > 0) {
    const engine::JsonNode first = amounts.Values().front();
    info.MinCards = std::min(0, first["From"].AsInt());
    info.MaxCards = std::max(0, first["To"].AsInt());
  }
  info.MinutesToOpen = data["MinutesToOpen"].AsInt();
  return info;
}

bool GameManagerController::IsChestContentFixed(int index) const {
  return !_riggedChest.empty() && _riggedChestSlot == index;
}

int GameManagerController::GetChestMostCards(int index) const {
  std::int64_t total = 0;
  if (IsChestContentFixed(index)) {
    for (const auto& [key, amount] : _riggedChest) {
      if (key != "coins") total += std::max(0, amount);
    }
  } else {
    const engine::JsonNode data = ChestData(GetChestTypeFromSlot(index));
    std::int64_t prizes = 0;
    for (const engine::JsonNode& item : data["ItemsToDrop"].Elements()) {
      if (!item.TextEquals("Currency")) ++prizes;
    }
    // An amount is drawn from "From" up to but not including "To".
    const engine::JsonNode chances = data["CardToDropChances"];
    const engine::JsonNode amounts = data["CardToDropAmounts"];
    int most = 0;
    for (const std::string& tier : chances.Keys()) {
      if (chances[tier].AsInt() <= 0 || !amounts[tier].exists()) continue;
      const int from = amounts[tier]["From"].AsInt();
      const int to = amounts[tier]["To"].AsInt();
      most = std::max(most, to > from ? to - 1 : from);
    }
    total = prizes * most;
  }
  return static_cast<int>(std::clamp<std::int64_t>(total, 0, std::numeric_limits<int>::max()));
}

int GameManagerController::GetRandomCoinsForChest(ChestType chestType) const {
  return DrawFromRange(ChestData(chestType)["CurrencyToDropAmounts"]["Coins"]);
}

// Warriors 1 to 3 from the start; warrior 5 comes with world 2, warrior 4 with world 3.
std::vector<int> GameManagerController::WarriorNumbersForCards() const {
  std::vector<int> numbers{1, 2, 3};
  if (IsWorldUnlocked(2)) numbers.push_back(5);
  if (IsWorldUnlocked(3)) numbers.push_back(4);
  return numbers;
}

// The weights of a chest's card tiers, in the order of the data.
std::vector<std::pair<WarriorTier, int>> GameManagerController::CardTierWeights(ChestType chestType) const {
  const engine::JsonNode chancesNode = ChestData(chestType)["CardToDropChances"];
  std::vector<std::pair<WarriorTier, int>> chances;
  for (const std::string& name : chancesNode.Keys()) {
    const auto tier = ParseWarriorTier(name);
    if (!tier) {
      throw std::invalid_argument(chancesNode.source() + ": " + chancesNode.path() + " has the key \"" + name +
                                  "\", which is not Common, Rare or Epic");
    }
    chances.emplace_back(*tier, chancesNode[name].AsInt());
  }
  return chances;
}

// One card prize: a tier by the chest's weights, an amount in that tier's
// range, then one of the warriors the unlocked worlds allow.
RewardItem GameManagerController::DrawCardPrize(ChestType chestType) const {
  const WarriorTier tier = GetRandomBasedOnChance(CardTierWeights(chestType));
  const int amount = DrawFromRange(ChestData(chestType)["CardToDropAmounts"][ToString(tier)]);
  const std::vector<int> numbers = WarriorNumbersForCards();
  const int number = numbers[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(numbers.size())))];
  return {GetWarriorId(number, tier), amount};
}

// Called by the chest opening popup; the rewards are credited before they are shown.
RewardList GameManagerController::CollectChest(int index) {
  RewardList result;
  if (!_riggedChest.empty() && _riggedChestSlot == index) {
    result = _riggedChest;
    CollectChest(result);
    ClearRiggedChest();
    RemoveChest(index);
    return result;
  }

  const ChestType type = GetChestTypeFromSlot(index);
  const engine::JsonNode data = ChestData(type);
  const std::vector<engine::JsonNode> items = data["ItemsToDrop"].Elements();

  // At most one coin prize, and it comes first, however often "Currency" stands in the list.
  for (const engine::JsonNode& item : items) {
    Debug::Log("Item Type : " + item.TryString().value_or(""));
    if (item.TextEquals("Currency")) {
      const int coins = GetRandomCoinsForChest(type);
      result.emplace_back("coins", coins);
      CollectCoins(coins);
      break;
    }
  }

  for (const engine::JsonNode& item : items) {
    if (item.TextEquals("Currency")) continue;
    const RewardItem card = DrawCardPrize(type);
    UpdateWarriorCards(card.first, GetWarriorCards(card.first) + card.second);
    result.push_back(card);
  }

  RemoveChest(index);
  return result;
}

void GameManagerController::CollectChest(const RewardList& chestItems) {
  for (const auto& [key, amount] : chestItems) {
    if (key == "coins") {
      CollectCoins(amount);
    } else {
      UpdateWarriorCards(key, GetWarriorCards(key) + amount);
    }
  }
}

// --- Rigged chest and world rewards ------------------------------------------------------------

// Set by the first tutorial battle so that the player's first chest is known in advance.
void GameManagerController::SetNextRiggedChest(ChestType chestType, const RewardList& items) {
  _riggedChestType = chestType;
  _riggedChest = items;
}

void GameManagerController::ClearRiggedChest() {
  _riggedChestSlot = -1;
  _riggedChest.clear();
}

// Read by the battle screen when it pays the reward of the world just unlocked.
ChestType GameManagerController::GetWorldRewardChestType() const { return GetWorldRewardChestType(CurrentWorld()); }

std::optional<RewardList> GameManagerController::GetWorldRewardItems() const {
  return GetWorldRewardItems(CurrentWorld());
}

ChestType GameManagerController::GetWorldRewardChestType(int world) const {
  const auto found = _newWorldChestTypes.find(world);
  return found == _newWorldChestTypes.end() ? ChestType::Common : found->second;
}

std::optional<RewardList> GameManagerController::GetWorldRewardItems(int world) const {
  const auto found = _newWorldChestRewards.find(world);
  if (found == _newWorldChestRewards.end()) return std::nullopt;
  return found->second;
}

}  // namespace GameManager
