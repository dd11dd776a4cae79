/*
 * Copies the state of the running battle out of the game controller, and judges from that copy
 * whether a summon can be placed. Ids and counts are copies, but the button pointers still refer
 * to the game's own objects, so a view is good only for the moment it was read.
 */
#include "lab/BattleView.h"

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/GameManager/WarriorDeckSlotController.h"

namespace lab {

using GameManager::GameManagerController;

bool BattleView::SummonHasRoom() const {
  for (const Slot& s : slots) {
    if (s.id.empty()) return true;
  }
  for (const std::string& id : commonDeck) {
    bool room = false;
    for (const Slot& s : slots) {
      if (s.id == id && s.count < GameManagerController::kMaxWarriorsPerSlot) room = true;
    }
    if (!room) return false;
  }
  // Reached only when no slot is empty; an empty deck would pass the loop untested, so it counts
  // as no room.
  return !commonDeck.empty();
}

BattleView BattleView::Read(float battleSeconds) {
  BattleView view;
  const GameManagerController* gm = GameManagerController::instance;
  // Without a controller the view has no slots, so SummonHasRoom is false although the zero price
  // looks affordable.
  if (!gm) return view;
  view.seconds = battleSeconds;
  view.food = gm->CurrentFood();
  view.summonPrice = gm->hireWarriorCost();
  view.summonRunning = !gm->isHireNewWarriorAvailable;
  for (const GameManager::WarriorDeckSlotController* slot : gm->warriorDeckSlotControllersList) {
    Slot s;
    if (slot && !slot->isEmpty()) {
      s.id = slot->warriorID;
      s.count = slot->warriorsCount;
      s.tier = static_cast<int>(slot->tierOfWarrior);
      s.canMerge = s.count == GameManagerController::kMaxWarriorsPerSlot && slot->tierOfWarrior != GameManager::WarriorTier::Epic;
    }
    if (slot) {
      s.mergeButton = slot->mergeActiveButton;
      s.sellButton = slot->SellButtonObject;
    }
    // A null slot is added too, so positions match the game's list.
    view.slots.push_back(std::move(s));
  }
  const auto deck = gm->PlayerDeck.find(GameManager::WarriorTier::Common);
  if (deck != gm->PlayerDeck.end()) view.commonDeck = deck->second;
  return view;
}

}  // namespace lab
