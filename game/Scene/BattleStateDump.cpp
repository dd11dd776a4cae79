/*
 * Takes a snapshot of the running battle as ordered JSON, reading the game manager and the objects
 * it points to without changing them. Collect gathers the plain values itself and leaves the boss,
 * tower, deck slots and popups to small helpers that each return a finished piece. Missing objects
 * become null, false or a placeholder, so the keys stay the same whatever the battle is doing. The
 * keys are written in insertion order, so moving an assignment changes the text.
 */
#include "Scene/BattleStateDump.h"

#include <cmath>

#include "Scripts/EnemyScripts/EnemyController.h"
#include "Scripts/EnemyScripts/EnemySpawnerController.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/GameManager/GameOverPopUpController.h"
#include "Scripts/GameManager/WarriorDeckSlotController.h"
#include "Scripts/InGameUI/InGameMenuController.h"
#include "Scripts/InGameUI/SpeedButtonController.h"
#include "engine/ui/Text.h"
#include "Scripts/WarriorScripts/WarriorController.h"
#include "Scripts/WarriorScripts/WarriorsTowerController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Scene {

namespace {
using GameManager::GameManagerController;
using Json = nlohmann::ordered_json;

// Three decimals, so float noise below a thousandth never changes the text.
double Rounded(double value) { return std::round(value * 1000.0) / 1000.0; }

// The tag narrows the search and the component decides: a tagged object without a Unit is skipped,
// and so is a dead one still in the scene. Of five tagged objects, two dead and one without the
// component, 2 are counted.
template <typename Unit>
int CountAlive(const engine::Scene& scene, const char* tag) {
  int alive = 0;
  for (engine::GameObject* object : scene.FindGameObjectsWithTag(tag)) {
    const Unit* unit = object->GetComponent<Unit>();
    if (unit && !unit->IsDead) ++alive;
  }
  return alive;
}

// A missing spawner, a missing boss and a dead boss all give the same answer, with health null
// rather than 0. A reader therefore checks "alive" before using the numbers.
Json Boss(const EnemyScripts::EnemySpawnerController* spawner) {
  const EnemyScripts::EnemyController* boss = spawner ? spawner->boss() : nullptr;
  if (!boss || boss->IsDead) return {{"alive", false}, {"health", nullptr}, {"maxHealth", nullptr}, {"moving", false}};
  return {{"alive", true},
          {"health", Rounded(boss->currentHealth)},
          {"maxHealth", Rounded(boss->maxHealth)},
          {"moving", boss->isMoving}};
}

// Without a tower the whole value is null, while a fallen tower is still an object, with "dead"
// set to true.
Json Tower(const WarriorScripts::WarriorsTowerController* tower) {
  if (!tower) return nullptr;
  return {{"health", Rounded(tower->currentHealth)}, {"maxHealth", Rounded(tower->maxHealth)}, {"dead", tower->isDead}};
}
// Asks about the whole hierarchy, so a popup that is active itself but sits under an inactive
// parent counts as hidden.
bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

// Empty and null slots get a placeholder instead of being left out, so an entry's index equals the
// slot's index: filled, empty, filled gives three entries, with the second id null.
Json Slots(const GameManagerController& gm) {
  Json slots = Json::array();
  for (const GameManager::WarriorDeckSlotController* slot : gm.warriorDeckSlotControllersList) {
    if (!slot || slot->isEmpty()) {
      slots.push_back({{"id", nullptr}, {"count", 0}, {"tier", nullptr}});
      continue;
    }
    // The tier is looked up from the warrior's ID, so this is reached only for a slot that holds
    // one.
    slots.push_back({{"id", slot->warriorID},
                     {"count", slot->warriorsCount},
                     {"tier", GameManager::ToString(GameManagerController::GetWarriorTier(slot->warriorID))}});
  }
  return slots;
}

// Starts from the hidden form of each popup and replaces it only when the popup is on screen, so
// text or a chest left over from an earlier showing is not reported.
Json Popups(const GameManagerController& gm, const InGameUI::InGameMenuController* hud) {
  Json sellOrMerge = {{"shown", false}, {"text", nullptr}};
  if (hud && Shown(hud->SellWarriorToHirePopup)) {
    sellOrMerge = {{"shown", true}, {"text", hud->NoHireWarriorText ? Json(hud->NoHireWarriorText->text()) : Json()}};
  }
  Json gameOver = {{"shown", false}, {"chestAdded", false}, {"chestType", nullptr}};
  if (const GameManager::GameOverPopUpController* popup = gm.gameOverPopUpControllerInst) {
    if (Shown(&popup->gameObject())) {
      const auto& chest = popup->shownChest();
      // A popup shown without a chest gives "chestAdded" false and a null type; the optional is
      // read only when it has a value.
      gameOver = {{"shown", true}, {"chestAdded", chest.has_value()},
                  {"chestType", chest ? Json(GameManager::ToString(*chest)) : Json()}};
    }
  }
  return {{"pause", hud && Shown(hud->PauseMenuPopUpHolder)}, {"sellOrMerge", sellOrMerge}, {"gameOver", gameOver}};
}
}  // namespace

// Without a game manager the result is JSON null, not an empty object. The other pointers are
// checked one by one, so a partly built scene still gives a full set of keys.
Json BattleStateDump::Collect() {
  GameManagerController* gm = GameManagerController::instance;
  if (!gm) return nullptr;
  const engine::Scene& scene = gm->scene();
  const EnemyScripts::EnemySpawnerController* spawner = gm->enemySpawnerControllerInst;

  Json battle = Json::object();
  battle["started"] = gm->hasBattleStarted;
  battle["paused"] = gm->isGamePaused;
  // Comes from the speed button's static function, not from the game manager like its neighbours.
  battle["speed"] = InGameUI::SpeedButtonController::ChosenSpeed();
  battle["enemyRage"] = Rounded(gm->EnemyRageFactor());
  // Both branches are wrapped in Json because the conditional operator needs one common type for a
  // number and null.
  battle["waveNumber"] = spawner ? Json(spawner->waveNumber) : Json(nullptr);
  battle["waveText"] = spawner && spawner->waveTextShown() ? Json(spawner->waveText()) : Json(nullptr);
  battle["enemies"] = CountAlive<EnemyScripts::EnemyController>(scene, "Enemy");
  battle["warriorsOnField"] = CountAlive<WarriorScripts::WarriorController>(scene, "Warrior");
  battle["boss"] = Boss(spawner);
  battle["tower"] = Tower(gm->warriorsTowerControllerInst);
  battle["slots"] = Slots(*gm);
  // The HUD controller is looked up on the menu holder. If either is absent, auto summon reads
  // false and the HUD's popups read as hidden.
  const auto* hud = gm->InGameMenuHolder ? gm->InGameMenuHolder->GetComponent<InGameUI::InGameMenuController>() : nullptr;

  Json out = Json::object();
  // Moved to avoid copying the tree; battle must not be used after this.
  out["battle"] = std::move(battle);
  out["hireAvailable"] = gm->isHireNewWarriorAvailable;
  out["autoSummon"] = hud && hud->autoSummonActive();
  out["popups"] = Popups(*gm, hud);
  out["food"] = gm->CurrentFood();
  out["gameplayCoins"] = gm->CurrentGameplayCoins();
  out["gameplayGems"] = gm->CurrentGameplayGems();
  out["totalBattleTime"] = Rounded(gm->TotalBattleTime());
  return out;
}

}  // namespace Scene
