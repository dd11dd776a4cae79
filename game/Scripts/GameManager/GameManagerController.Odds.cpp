// The odds of the game's draws, as the odds popups and the automation state
// show them. Every number comes from the data and the lists the draws use,
// and every chance from the pick rule the draws run (WeightedPick), so the
// odds follow any change of either.

#include <algorithm>

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/Utilities/WeightedPick.h"

namespace GameManager {

namespace {

template <typename K>
std::vector<int> WeightsOf(const std::vector<std::pair<K, int>>& entries) {
  std::vector<int> weights;
  for (const auto& e : entries) weights.push_back(e.second);
  return weights;
}

// The numbers a range of the data can give: From up to but not including To,
// From alone when the range is empty.
std::pair<int, int> DrawnRange(const engine::JsonNode& range) {
  const int from = range["From"].AsInt();
  return {from, std::max(from, range["To"].AsInt() - 1)};
}

}  // namespace

SummonOdds GameManagerController::GetSummonOdds(const std::string& forcedWarriorId) const {
  SummonOdds odds;
  odds.foodPrice = _hireWarriorCost;
  odds.tier = WarriorTier::Common;
  if (!forcedWarriorId.empty()) {
    odds.forced = true;
    const std::optional<WarriorTier> tier =
        warriorsData.Has(forcedWarriorId) ? ParseWarriorTier(warriorsData[forcedWarriorId]["Tier"].AsString())
                                          : std::nullopt;
    odds.warriors.push_back({forcedWarriorId, tier.value_or(WarriorTier::Common), 1.0});
    return odds;
  }
  const std::vector<const HireWarriorChance*> candidates = SummonCandidates(odds.tier);
  std::vector<int> weights;
  for (const HireWarriorChance* c : candidates) weights.push_back(c->chanceWeight);
  const std::vector<double> chances = Utilities::WeightedPick::Chances(weights);
  for (size_t i = 0; i < candidates.size(); ++i) {
    odds.warriors.push_back({candidates[i]->warriorID, odds.tier, chances[i]});
  }
  return odds;
}

ChestOdds GameManagerController::GetChestOdds(ChestType chestType, int slotIndex) const {
  ChestOdds odds;
  odds.type = chestType;
  const engine::JsonNode data = ChestData(chestType);
  odds.minutesToOpen = data["MinutesToOpen"].AsInt();
  odds.gemsPer5Minutes = _gemsPricePer5Minutes;
  odds.fullGemPrice = GetChestGemOpenFullPrice(chestType);
  if (slotIndex >= 0 && !_riggedChest.empty() && _riggedChestSlot == slotIndex) {
    odds.fixed = true;
    odds.fixedItems = _riggedChest;
    return odds;
  }
  const std::vector<engine::JsonNode> items = data["ItemsToDrop"].Elements();
  for (const engine::JsonNode& item : items) {
    if (item.TextEquals("Currency")) {
      odds.hasCoins = true;
    } else {
      ++odds.cardPrizes;
    }
  }
  if (odds.hasCoins) std::tie(odds.minCoins, odds.maxCoins) = DrawnRange(data["CurrencyToDropAmounts"]["Coins"]);
  if (odds.cardPrizes > 0) {
    const std::vector<std::pair<WarriorTier, int>> tiers = CardTierWeights(chestType);
    const std::vector<double> chances = Utilities::WeightedPick::Chances(WeightsOf(tiers));
    for (size_t i = 0; i < tiers.size(); ++i) {
      CardTierOdds tier;
      tier.tier = tiers[i].first;
      tier.chance = chances[i];
      std::tie(tier.minCards, tier.maxCards) = DrawnRange(data["CardToDropAmounts"][ToString(tier.tier)]);
      odds.tiers.push_back(tier);
    }
    odds.warriorNumbers = WarriorNumbersForCards();
  }
  return odds;
}

ChestTypeOdds GameManagerController::GetChestTypeOdds(float battleSeconds) const {
  ChestTypeOdds odds;
  odds.battleSeconds = battleSeconds;
  int band = -1;
  const std::vector<std::pair<ChestType, int>> weights = ChestTypeWeightsForBattle(battleSeconds, false, &band);
  if (band >= 0) {
    odds.fromMinutes = _chestsChancesRatios[static_cast<size_t>(band)].fromMinutes;
    odds.toMinutes = _chestsChancesRatios[static_cast<size_t>(band)].toMinutes;
  }
  const std::vector<double> chances = Utilities::WeightedPick::Chances(WeightsOf(weights));
  for (size_t i = 0; i < weights.size(); ++i) odds.types.push_back({weights[i].first, chances[i]});
  return odds;
}

}  // namespace GameManager
