// The warrior catalogue, the player's cards and levels, and the player deck.
// Nothing is cached: every query reads the parsed "JSON/warriorsData" and the
// stored settings afresh, so a level-up or a chest shows at the next read.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <cctype>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/Utilities/Helper.h"
#include "Scripts/Utilities/StoredSettingsForms.h"
#include "Scripts/Utilities/StringUtilities.h"
#include "engine/core/Debug.h"
#include "engine/platform/StoredSettings.h"

namespace GameManager {

namespace {

using engine::StoredSettings;
using Utilities::StoredSettingsForms;

std::string LevelKey(const std::string& warriorId) { return warriorId + "_Level"; }
std::string CardsKey(const std::string& warriorId) { return warriorId + "_Cards"; }
std::string UnlockedKey(const std::string& warriorId) { return warriorId + "_Unlocked"; }
std::string DeckKey(WarriorTier tier) { return "PlayerDeck_" + ToString(tier); }

bool InAnyList(const std::map<WarriorTier, std::vector<std::string>>& deck, const std::string& warriorId) {
  for (const auto& [tier, ids] : deck) {
    if (std::find(ids.begin(), ids.end(), warriorId) != ids.end()) return true;
  }
  return false;
}

// Base stats are authored as numbers that may carry a fraction; the catalogue
// shows whole numbers, so the fraction is dropped.
int WholePart(const engine::JsonNode& node) {
  if (auto exact = node.TryInt()) return *exact;
  const float value = node.AsFloat();
  if (!(value > -2147483648.0f && value < 2147483648.0f)) {
    throw std::out_of_range(node.source() + ": " + node.path() + " does not fit a whole number");
  }
  return static_cast<int>(value);
}

}  // namespace

// --- Catalogue --------------------------------------------------------------------

std::string GameManagerController::GetWarriorId(int type, WarriorTier tier) {
  std::string tierName = ToString(tier);
  std::transform(tierName.begin(), tierName.end(), tierName.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return "warrior_" + std::to_string(type) + "_" + tierName;
}

WarriorTier GameManagerController::GetWarriorTier(const std::string& warriorId) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t cut = warriorId.find('_', start);
    parts.push_back(warriorId.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
    if (cut == std::string::npos) break;
    start = cut + 1;
  }
  if (parts.size() < 3) {
    throw std::invalid_argument("GetWarriorTier: \"" + warriorId + "\" has no tier part");
  }
  std::string tierName = parts[2];
  if (!tierName.empty()) tierName[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(tierName[0])));
  const auto tier = ParseWarriorTier(tierName);
  if (!tier) {
    throw std::invalid_argument("GetWarriorTier: \"" + warriorId + "\" does not end in a tier (\"" + parts[2] +
                                "\" is not common, rare or epic)");
  }
  return *tier;
}

WarriorType GameManagerController::GetWarriorType(const std::string& warriorId) const {
  return warriorsData[warriorId]["Type"].AsEnum<WarriorType>(kWarriorTypeNames);
}

std::string GameManagerController::GetWarriorName(const std::string& warriorId) const {
  return warriorsData[warriorId]["Name"].AsString();
}

engine::SpritePtr GameManagerController::GetWarriorSprite(const std::string& warriorId) {
  engine::Debug::Log("Get Warrior Sprite  : " + warriorId);
  engine::SpritePtr sprite = engine::Sprite::Load("Sprites/WarriorSprites/" + warriorId);
  std::string name;
  if (sprite) {
    const std::string& path = sprite->path();
    const size_t slash = path.find_last_of('/');
    name = slash == std::string::npos ? path : path.substr(slash + 1);
  }
  engine::Debug::Log("Get Warrior sprite name  : " + name);
  return sprite;
}

engine::Color GameManagerController::GetWarriorTierColor(WarriorTier tier) {
  const char* hex = nullptr;
  switch (tier) {
    case WarriorTier::Common: hex = "#D2D2D2"; break;
    case WarriorTier::Rare: hex = "#00D2FF"; break;
    case WarriorTier::Epic: hex = "#FCFF00"; break;
  }
  if (!hex) {
    throw std::out_of_range("GetWarriorTierColor: tier " + std::to_string(static_cast<int>(tier)) +
                            " is not Common, Rare or Epic");
  }
  return Utilities::Helper::ToColor(hex);
}

std::vector<std::string> GameManagerController::WarriorIds() const {
  if (!warriorsData.exists()) return {};
  return warriorsData.Keys();
}

// --- Levels and cards -----------------------------------------------------------------

// Stored levels and cards are read within bounds that no play reaches, so an
// edited save cannot drive the costs and stats built from them past an int.
int GameManagerController::GetWarriorLevel(const std::string& warriorId) {
  return std::clamp(StoredSettings::instance().GetInt(LevelKey(warriorId), 1), 1, kMaxWarriorLevel);
}

bool GameManagerController::CanLevelUp(const std::string& warriorId) {
  return StoredSettings::instance().GetInt(LevelKey(warriorId), 1) < kMaxWarriorLevel;
}

void GameManagerController::UpdateWarriorLevel(const std::string& warriorId, int value) {
  StoredSettings::instance().SetInt(LevelKey(warriorId), value);
}

int GameManagerController::GetWarriorCards(const std::string& warriorId) const {
  return std::clamp(StoredSettings::instance().GetInt(CardsKey(warriorId), 0), 0, kMaxWarriorCards);
}

void GameManagerController::UpdateWarriorCards(const std::string& warriorId, int value) {
  StoredSettings::instance().SetInt(CardsKey(warriorId), value);
}

WarriorData GameManagerController::GetWarriorData(const std::string& warriorId) const {
  const engine::JsonNode warrior = warriorsData[warriorId];
  const engine::JsonNode stats = warrior["Stats"];
  WarriorData data;
  data.Name = warrior["Name"].AsString();
  data.Tier = warrior["Tier"].AsEnum<WarriorTier>(kWarriorTierNames);
  data.WarriorType = warrior["Type"].AsEnum<WarriorType>(kWarriorTypeNames);
  data.Level = GetWarriorLevel(warriorId);
  const int steps = data.Level - 1;
  // A value grown by its step per level, held within an int.
  auto grown = [steps](int base, int step) {
    return static_cast<int>(std::clamp<std::int64_t>(base + static_cast<std::int64_t>(step) * steps,
                                                     std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
  };
  data.Attack = grown(WholePart(stats["attackDamage"]), warrior["UpgradeDamageStep"].AsInt());
  data.HealingPoints = grown(WholePart(stats["healingPoints"]), warrior["UpgradeHealingStep"].AsInt());
  data.Health = grown(WholePart(stats["maxHealth"]), warrior["UpgradeHealthStep"].AsInt());
  data.AttackSpeed = stats["attackCooldown"].AsFloat();
  data.Speed = stats["moveSpeed"].AsFloat();
  data.Range = stats["attackRange"].AsFloat();
  data.AreaDamage = stats["areaRange"].AsFloat();
  const engine::JsonNode info = warrior["Info"];
  if (!info.exists()) info.AsString();  // throws, naming the missing key
  data.Description = info.raw()->dump();
  data.Icon = GetWarriorSprite(warriorId);
  data.Cards = GetWarriorCards(warriorId);
  data.NextLevelCards = data.Level * warrior["UpgradeCardsAmount"].AsInt();
  return data;
}

int GameManagerController::GetNextLevelCardsCost(const std::string& warriorId) const {
  return GetWarriorLevel(warriorId) * warriorsData[warriorId]["UpgradeCardsAmount"].AsInt();
}

bool GameManagerController::HasEnoughCardsForNextLevel(const std::string& warriorId) const {
  return GetWarriorCards(warriorId) >= GetNextLevelCardsCost(warriorId);
}

float GameManagerController::GetWarriorCardsUpgradeProgress(const std::string& warriorId) const {
  return static_cast<float>(GetWarriorCards(warriorId)) / static_cast<float>(GetNextLevelCardsCost(warriorId));
}

std::string GameManagerController::GetWarriorUpgradeCardsStatus(const std::string& warriorId) const {
  using Utilities::StringUtilities;
  return StringUtilities::intToVisualString(GetWarriorCards(warriorId), "n0") + "/" +
         StringUtilities::intToVisualString(GetNextLevelCardsCost(warriorId), "n0");
}

// --- Unlocking and card status ----------------------------------------------------------

// The flag is written the first time an unlocked warrior is asked about, so a
// warrior that later spends all its cards on a level-up stays unlocked.
bool GameManagerController::IsWarriorUnlocked(const std::string& warriorId) {
  if (UnlockAllCards) return true;
  if (StoredSettingsForms::GetBool(UnlockedKey(warriorId))) return true;
  if (WarriorUnlockRuleHolds(warriorId)) {
    StoredSettingsForms::SetBool(UnlockedKey(warriorId), true);
    return true;
  }
  return false;
}

bool GameManagerController::WarriorUnlockRuleHolds(const std::string& warriorId) const {
  if (UnlockAllCards || StoredSettingsForms::GetBool(UnlockedKey(warriorId))) return true;
  return GetWarriorCards(warriorId) > 0 || GetWarriorLevel(warriorId) > 1 || InAnyList(_startingDeck, warriorId);
}

WarriorCardStatus GameManagerController::GetWarriorCardStatus(const std::string& warriorId) {
  if (InAnyList(PlayerDeck, warriorId)) return WarriorCardStatus::PlayerDeck;
  return IsWarriorUnlocked(warriorId) ? WarriorCardStatus::Available : WarriorCardStatus::Locked;
}

WarriorCardStatus GameManagerController::PeekWarriorCardStatus(const std::string& warriorId) const {
  if (InAnyList(PlayerDeck, warriorId)) return WarriorCardStatus::PlayerDeck;
  return WarriorUnlockRuleHolds(warriorId) ? WarriorCardStatus::Available : WarriorCardStatus::Locked;
}

// Part of the full game reset; the unlocked flags go with the store wipe that follows.
void GameManagerController::ResetWarriorsProgress() {
  StoredSettings::Batch batch;
  for (const std::string& id : WarriorIds()) {
    UpdateWarriorCards(id, 0);
    UpdateWarriorLevel(id, 1);
    engine::Debug::Log(id + " cards: " + std::to_string(GetWarriorCards(id)));
  }
}

// --- Player deck -------------------------------------------------------------------------

// Called by the start-up right after it empties PlayerDeck. The flag is stored
// before the starting deck, so an interrupted first start never copies it twice.
void GameManagerController::LoadPlayerDeck() {
  if (!StoredSettingsForms::GetBool("PlayerDeckLoaded")) {
    // The flag and the deck in one commit: a kill can leave neither or both.
    StoredSettings::Batch batch;
    StoredSettingsForms::SetBool("PlayerDeckLoaded", true);
    for (const auto& [tier, ids] : _startingDeck) PlayerDeck[tier] = ids;
    SavePlayerDeck();
    return;
  }
  for (WarriorTier tier : kAllTiers) {
    const std::string key = DeckKey(tier);
    PlayerDeck[tier] = StoredSettings::instance().HasKey(key)
                           ? UsableDeckList(tier, StoredSettingsForms::GetStringArray(key))
                           : std::vector<std::string>{};
  }
}

// An edited or damaged save can name a warrior the catalogue does not hold,
// one of another tier, or more warriors than the tier has slots: such a list
// would show slots that can never be filled, or hide a warrior and make a deck
// that looks full refuse a battle. What cannot stand in a slot is left out,
// with a warning naming it; the store keeps its entry until the deck changes.
std::vector<std::string> GameManagerController::UsableDeckList(WarriorTier tier,
                                                               const std::vector<std::string>& stored) const {
  const std::string key = DeckKey(tier);
  std::vector<std::string> usable;
  for (const std::string& id : stored) {
    if (!warriorsData[id].exists()) {
      engine::Debug::LogWarning("The stored deck entry \"" + key + "\" names \"" + id +
                                "\", which is not a warrior; it is left out of the deck");
      continue;
    }
    const WarriorTier actual = warriorsData[id]["Tier"].AsEnum<WarriorTier>(kWarriorTierNames);
    if (actual != tier) {
      engine::Debug::LogWarning("The stored deck entry \"" + key + "\" names " + id + ", a warrior of the " +
                                ToString(actual) + " slots; it is left out of the deck");
      continue;
    }
    usable.push_back(id);
  }
  const auto limit = PlayerDeckCardLimits.find(tier);
  const size_t slots = limit == PlayerDeckCardLimits.end() ? 0 : static_cast<size_t>(std::max(0, limit->second));
  if (usable.size() > slots) {
    std::string dropped;
    for (size_t i = slots; i < usable.size(); ++i) dropped += (dropped.empty() ? "" : ", ") + usable[i];
    engine::Debug::LogWarning("The stored deck entry \"" + key + "\" holds " + std::to_string(usable.size()) +
                              " warriors for " + std::to_string(slots) + " slots; left out of the deck: " + dropped);
    usable.resize(slots);
  }
  return usable;
}

// Called after every change the warriors menu makes and after the first load.
void GameManagerController::SavePlayerDeck() {
  StoredSettings::Batch batch;
  for (const auto& [tier, ids] : PlayerDeck) StoredSettingsForms::SetStringArray(DeckKey(tier), ids);
  StoredSettings::instance().Save();
}

bool GameManagerController::IsDeckFull() const {
  int places = 0;
  for (const auto& [tier, limit] : PlayerDeckCardLimits) places += limit;
  size_t held = 0;
  for (const auto& [tier, ids] : PlayerDeck) held += ids.size();
  return static_cast<size_t>(places) == held;
}

}  // namespace GameManager
