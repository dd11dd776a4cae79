/*
 * Turns level and deck texts into a battle's starting conditions and puts them into the game.
 * Preset writes progress and card levels to the stored settings, while ApplyDeck changes the deck
 * of a live game manager and saves it. Both parsers return nullopt and fill error on bad input,
 * and Describe records the setup using the same short texts.
 */
#include "lab/BattleSetup.h"

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "engine/json/JsonDocument.h"
#include "engine/platform/Resources.h"
#include "engine/platform/StoredSettings.h"
#include "lab/NumberList.h"

namespace lab {

using GameManager::GameManagerController;
using GameManager::WarriorTier;

namespace {
// Upper bound for levels read from text; Preset writes the levels it holds without checking them
// again.
constexpr int kMaxLevel = 100;
}

// Three equal levels shrink to one number, so 5/5/5 becomes "5", which Parse expands again.
std::string TierLevels::Text() const {
  if (level[0] == level[1] && level[1] == level[2]) return std::to_string(level[0]);
  return std::to_string(level[0]) + "/" + std::to_string(level[1]) + "/" + std::to_string(level[2]);
}

std::optional<TierLevels> TierLevels::Parse(const std::string& text, std::string& error) {
  TierLevels out;
  std::vector<int> values;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = text.find('/', start);
    // On the last part slash is npos, and substr cuts the oversized length at the end of the text.
    const auto one = ParseNumberList(text.substr(start, slash - start), 1, kMaxLevel, error);
    if (!one || one->size() != 1) {
      // A part that parses but yields several numbers has no error message yet, so one is made
      // here before the common prefix is added.
      if (one) error = "'" + text + "' is not a level";
      error = "levels " + error;
      return std::nullopt;
    }
    values.push_back(one->front());
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (values.size() == 1) {
    out.level = {values[0], values[0], values[0]};
  } else if (values.size() == 3) {
    out.level = {values[0], values[1], values[2]};
  } else {
    error = "levels '" + text + "': give one level for all or three as Common/Rare/Epic";
    return std::nullopt;
  }
  return out;
}

// Entries are joined with "+", whereas Parse splits at commas. A level of 0 means none was given
// and is left out.
std::string DeckChoice::Text() const {
  if (warriors.empty()) return "default";
  std::string text;
  for (const auto& [id, level] : warriors) {
    if (!text.empty()) text += "+";
    text += id + (level > 0 ? "@" + std::to_string(level) : "");
  }
  return text;
}

std::optional<DeckChoice> DeckChoice::Parse(const std::string& text, std::string& error) {
  DeckChoice deck;
  std::size_t start = 0;
  // The comparison includes the size, so a trailing comma yields one more, empty item that goes
  // through the same id check. After the last item start is size + 1, which ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    std::string item = text.substr(start, end - start);
    int level = 0;
    const std::size_t at = item.find('@');
    if (at != std::string::npos) {
      const auto parsed = ParseNumberList(item.substr(at + 1), 1, kMaxLevel, error);
      if (!parsed || parsed->size() != 1) {
        error = "deck '" + item + "': the level after @ must be one number from 1 to " + std::to_string(kMaxLevel);
        return std::nullopt;
      }
      level = parsed->front();
      item = item.substr(0, at);
    }
    try {
      // Called only for its exception, which marks an id without a tier; the tier itself is looked
      // up again when needed.
      GameManagerController::GetWarriorTier(item);
    } catch (const std::exception&) {
      error = "deck: '" + item + "' is not a warrior id such as warrior_1_common";
      return std::nullopt;
    }
    deck.warriors.emplace_back(item, level);
    start = end + 1;
  }
  return deck;
}

// The wipe must come first, since it would erase everything written after it. If the warrior data
// cannot be loaded or parsed, the tier levels are skipped and only explicit deck levels are
// stored.
void BattleSetup::Preset() const {
  engine::StoredSettings& store = engine::StoredSettings::instance();
  store.DeleteAll();
  Tutorial::TutorialController::SetIsTutorialDone(true);
  for (int w = 0; w <= world; ++w) store.SetInt("WorldUnlocked_" + std::to_string(w), 1);
  store.SetInt("CurrentWorld", world);
  // Not the world's first battle: no one-time introductions.
  store.SetInt("World_" + std::to_string(world) + "_BattleCounter", 1);
  store.SetInt("CurrentDifficultyLevel", difficulty);
  store.SetInt("TowerLevel", tower);
  std::string unreadable;
  const auto text = engine::Resources::LoadText("JSON/warriorsData");
  const auto doc = text ? engine::JsonDocument::TryParse(*text, "JSON/warriorsData", unreadable) : std::nullopt;
  if (doc) {
    for (const std::string& id : doc->root().Keys()) {
      int level = 1;
      try {
        // The tier's numeric value is the index, so the level array must keep the order of the
        // WarriorTier values.
        level = levels.level[static_cast<int>(GameManagerController::GetWarriorTier(id))];
      } catch (const std::exception&) {
        continue;  // the game's own data check names it
      }
      store.SetInt(id + "_Level", level);
    }
  }
  // Runs after the tier levels so that a deck level wins: with levels "3" and a card at "@7", 3 is
  // stored first and then replaced by 7.
  for (const auto& [id, level] : deck.warriors) {
    if (level > 0) store.SetInt(id + "_Level", level);
  }
}

// An empty choice keeps the deck the game already has. Otherwise each tier's list is emptied but
// its key stays, and the chosen ids are added in the order given.
void BattleSetup::ApplyDeck(GameManagerController& gm) const {
  if (deck.warriors.empty()) return;
  for (auto& [tier, ids] : gm.PlayerDeck) ids.clear();
  for (const auto& [id, level] : deck.warriors) gm.PlayerDeck[GameManagerController::GetWarriorTier(id)].push_back(id);
  gm.SavePlayerDeck();
}

// The ordered JSON type keeps the keys in the order they are assigned here.
nlohmann::ordered_json BattleSetup::Describe() const {
  nlohmann::ordered_json j;
  j["world"] = world;
  j["difficulty"] = difficulty;
  j["tower"] = tower;
  j["levels"] = levels.Text();
  j["deck"] = deck.Text();
  j["policy"] = policy;
  j["seed"] = seed;
  return j;
}

}  // namespace lab
