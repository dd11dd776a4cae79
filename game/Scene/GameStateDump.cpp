/*
 * Gathers the state of the running game into one ordered JSON object. Collect reads the current
 * game manager through its static instance; the helpers above it turn the deck, the warriors and
 * the chest slots into nested values, and Collect adds the plain numbers and flags itself. The
 * audio, main menu, warriors menu and odds parts come from their own collectors at the end.
 * Without a game manager a shorter object comes back, with nulls for what the manager would have
 * supplied.
 */
#include "Scene/GameStateDump.h"

#include "Scene/AudioStateDump.h"
#include "Scene/MainMenuStateDump.h"
#include "Scene/OddsStateDump.h"
#include "Scene/WarriorsMenuStateDump.h"

#include <string>

#include "Scene/TutorialStateDump.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/GameManager/GameTypes.h"
#include "Scripts/Utilities/StoredSettingsForms.h"
#include "Scripts/Utilities/TimeSpan.h"

namespace Scene {

namespace {
using GameManager::GameManagerController;
using Json = nlohmann::ordered_json;

// The switch has no default, so a compiler that warns about unhandled enum values can point out a
// new status.
const char* StatusName(GameManager::WarriorCardStatus status) {
  switch (status) {
    case GameManager::WarriorCardStatus::PlayerDeck: return "PlayerDeck";
    case GameManager::WarriorCardStatus::Available: return "Available";
    case GameManager::WarriorCardStatus::Locked: return "Locked";
  }
  // Reached for a value outside the three statuses; it then reads as locked.
  return "Locked";
}

// Each tier gets its key even when PlayerDeck has no entry for it; its list is then an empty
// array, so a reader needn't test for the key.
Json Deck(const GameManagerController& gm) {
  Json deck = Json::object();
  for (GameManager::WarriorTier tier : GameManager::kAllTiers) {
    Json ids = Json::array();
    if (auto it = gm.PlayerDeck.find(tier); it != gm.PlayerDeck.end()) {
      for (const std::string& id : it->second) ids.push_back(id);
    }
    std::string key = GameManager::ToString(tier);
    // Lower-cases the first letter by its ASCII distance: 'C' is 67, and 67 - 65 + 97 = 99, which
    // is 'c'. This holds just for a non-empty name that begins with a capital.
    key[0] = static_cast<char>(key[0] - 'A' + 'a');
    deck[key] = std::move(ids);
  }
  return deck;
}

Json Warriors(const GameManagerController& gm) {
  Json warriors = Json::object();
  // Before the warriors data exists the result is an empty object, not null.
  if (!gm.warriorsData.exists()) return warriors;
  for (const std::string& id : gm.WarriorIds()) {
    warriors[id] = {{"level", GameManagerController::GetWarriorLevel(id)},
                    {"cards", gm.GetWarriorCards(id)},
                    {"status", StatusName(gm.PeekWarriorCardStatus(id))}};
  }
  return warriors;
}

Json Chests(const GameManagerController& gm) {
  Json chests = Json::array();
  for (int slot = 0; slot < GameManagerController::CHESTS_COUNT; ++slot) {
    // Starts out as a free slot. A taken slot overwrites these values in place, so both kinds of
    // entry carry the same six keys in the same order.
    Json entry = {{"slot", slot}, {"taken", false}, {"type", nullptr},
                  {"unlocked", nullptr}, {"running", nullptr}, {"remainingSeconds", nullptr}};
    if (!gm.IsChestSlotFree(slot)) {
      const GameManager::ChestSlotStatus status = gm.PeekChestSlotStatus(slot);
      entry["taken"] = true;
      entry["type"] = GameManager::ToString(status.chestType);
      entry["unlocked"] = status.isUnlocked;
      entry["running"] = status.isRunning;
      // A chest whose timer never started has no open time; its "remaining
      // time" would only count from the epoch, so it stays null.
      if (Utilities::StoredSettingsForms::HasLong("ChestOpenTime_" + std::to_string(slot))) {
        entry["remainingSeconds"] = status.remainingTime.ticks() / Utilities::TimeSpan::TicksPerSecond;
      }
    }
    chests.push_back(std::move(entry));
  }
  return chests;
}

Json TutorialState() { return TutorialStateDump::Collect(); }
}  // namespace

nlohmann::ordered_json GameStateDump::Collect() {
  GameManagerController* gm = GameManagerController::instance;
  if (!gm) {
    // Tutorial state is collected here too, so TutorialStateDump::Collect must cope without a game
    // manager. The keys added by the audio, menu and odds collectors are absent from this form. A
    // new manager value below needs its null here as well.
    return {{"isDataLoaded", false}, {"coins", nullptr}, {"gems", nullptr}, {"food", nullptr},
            {"world", nullptr}, {"totalWorlds", nullptr}, {"difficulty", nullptr}, {"towerLevel", nullptr},
            {"startsCount", nullptr}, {"battleCount", nullptr}, {"unlockedWorlds", nullptr}, {"deck", nullptr},
            {"warriors", nullptr}, {"chests", nullptr}, {"tutorial", TutorialState()}, {"dataError", nullptr}};
  }

  // Zero-based world indexes: with the first and third worlds open the list is [0, 2].
  Json unlocked = Json::array();
  for (int world = 0; world < gm->TotalWorlds(); ++world) {
    if (gm->IsWorldUnlocked(world)) unlocked.push_back(world);
  }

  Json state;
  state["isDataLoaded"] = gm->isDataLoaded;
  state["coins"] = gm->CurrentCoins();
  state["gems"] = gm->Gems();
  state["food"] = gm->CurrentFood();
  state["world"] = gm->CurrentWorld();
  state["totalWorlds"] = gm->TotalWorlds();
  state["difficulty"] = gm->CurrentDifficultyLevel();
  state["towerLevel"] = gm->TowerLevel();
  state["startsCount"] = gm->StartsCount();
  state["battleCount"] = gm->BattleCount();
  state["unlockedWorlds"] = std::move(unlocked);
  state["deck"] = Deck(*gm);
  state["warriors"] = Warriors(*gm);
  state["chests"] = Chests(*gm);
  state["tutorial"] = TutorialState();
  // Both arms are wrapped in Json because the conditional operator needs one common type; an empty
  // error text becomes null.
  state["dataError"] = gm->dataError().empty() ? Json(nullptr) : Json(gm->dataError());
  // The AddTo collectors write straight into the top-level object, while the warriors menu gets a
  // nested object under its own key.
  AudioStateDump::AddTo(state);
  MainMenuStateDump::AddTo(state);
  state["warriorsMenu"] = WarriorsMenuStateDump::Collect();
  OddsStateDump::AddTo(state);
  return state;
}

}  // namespace Scene
