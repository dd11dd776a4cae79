/*
 * Shows the odds of one chest, which is either a slot read at the moment of the tap or a given
 * type with optional fixed prizes. A slot index of 0 or more selects the slot, and -1 selects the
 * type. ForSlot drops the fixed prizes and ForOpenedChest resets the index, so the last call
 * decides.
 */
#include "Scripts/MainMenuUI/ChestOddsButton.h"

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/MainMenuUI/OddsPopup.h"
#include "Scripts/MainMenuUI/PopupQueue.h"
#include "Scripts/Utilities/OddsTexts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace MainMenuUI {

using GameManager::GameManagerController;
using Utilities::OddsTexts;

void ChestOddsButton::ForSlot(int slotIndex) {
  _slotIndex = slotIndex;
  _fixedPrizes.reset();
}

void ChestOddsButton::ForOpenedChest(GameManager::ChestType type, std::optional<GameManager::RewardList> fixedPrizes) {
  _slotIndex = -1;
  _type = type;
  _fixedPrizes = std::move(fixedPrizes);
}

void ChestOddsButton::ShowOdds() {
  GameManagerController* gm = GameManagerController::instance;
  if (!gm || !popup || !gm->isDataLoaded) return;
  GameManager::ChestOdds odds;
  bool running = false;
  if (_slotIndex >= 0) {
    // The slot may have been emptied since ForSlot was called, and then there is no chest to
    // describe.
    if (gm->IsChestSlotFree(_slotIndex)) return;
    const GameManager::ChestSlotStatus status = gm->PeekChestSlotStatus(_slotIndex);
    running = status.isRunning;
    odds = gm->GetChestOdds(status.chestType, _slotIndex);
  } else {
    odds = gm->GetChestOdds(_type);
    if (_fixedPrizes) {
      odds.fixed = true;
      odds.fixedItems = *_fixedPrizes;
    }
  }
  OddsPopup* shown = popup;
  // The lambda holds copies of the popup pointer, odds and running flag, so it does not read this
  // button's fields when it runs.
  PopupQueue::OpenOver(shown->gameObject().name(), [shown, gm, odds, running] {
    // Above the popup it was opened from, whichever was made last.
    shown->transform().SetAsLastSibling();
    shown->Show(OddsTexts::ChestTitle(odds), OddsTexts::ChestLines(odds, running, [gm](const std::string& id) {
                  return gm->GetWarriorName(id);
                }),
                odds);
  });
}

}  // namespace MainMenuUI
