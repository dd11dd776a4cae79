// The battle screen's chest slots and the popups that start a chest's timer,
// open it at once for gems, or open it.
#include <string>

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/MainMenuUI/BattleMenuController.h"
#include "Scripts/MainMenuUI/ChestController.h"
#include "Scripts/MainMenuUI/ChestOddsButton.h"
#include "Scripts/MainMenuUI/ChestOpenRewardPopup.h"
#include "Scripts/MainMenuUI/PopupQueue.h"
#include "Scripts/Utilities/Helper.h"
#include "Scripts/Utilities/StringUtilities.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace MainMenuUI {

namespace {
using engine::Debug;
using Utilities::Helper;
using GameManager::GameManagerController;
using Utilities::StringUtilities;
}  // namespace

void BattleMenuController::PopulateChests() {
  if (!ChestParent) return;
  // The old views leave the holder at once (they are destroyed at the end of
  // the frame), so whoever looks at the holder's children finds only the new ones.
  const std::vector<engine::Transform*> old = ChestParent->transform().children();
  // Walks a copy, because SetParent takes each child out of the holder's own list during the loop.
  for (engine::Transform* child : old) {
    engine::GameObject& view = child->gameObject();
    view.SetActive(false);
    child->SetParent(nullptr, false);
    engine::Destroy(&view);
  }
  // Checked after the clearing, so without a template the holder ends up empty.
  if (!chestSlotTemplate.build) return;
  for (int slot = 0; slot < GameManagerController::CHESTS_COUNT; ++slot) {
    engine::GameObject* view = scene().Instantiate(chestSlotTemplate, &ChestParent->transform());
    if (!view) continue;
    view->SetName("ChestSlot_" + std::to_string(slot));
    if (auto* chest = view->GetComponent<ChestController>()) chest->InitializeChest(slot, this);
  }
  // Placed now, so the new views take taps in this very frame.
  if (auto* layout = ChestParent->GetComponent<engine::LayoutGroup>()) layout->Rebuild();
}

// The views come in the holder's child order, which PopulateChests makes slot order. A slot
// without a view or controller leaves no gap, so use SlotIndex rather than the position in this
// list.
std::vector<ChestController*> BattleMenuController::chestViews() const {
  std::vector<ChestController*> views;
  if (!ChestParent) return views;
  for (engine::Transform* child : ChestParent->transform().children()) {
    if (child->gameObject().destroyPending()) continue;
    if (auto* chest = child->gameObject().GetComponent<ChestController>()) views.push_back(chest);
  }
  return views;
}

void BattleMenuController::OpenStartChestPopup(ChestController* chestController) {
  if (!chestController || !_gameController) return;
  const int slot = chestController->SlotIndex();
  Debug::Log("OpenStartChestPopup : " + std::to_string(slot));
  if (StartChestPopup) StartChestPopup->SetActive(true);
  if (chestOddsButton) chestOddsButton->ForSlot(slot);
  if (RunningChestSlotPopup) RunningChestSlotPopup->SetActive(false);
  if (OpenChestNotEnoughGemsPopup) OpenChestNotEnoughGemsPopup->SetActive(false);

  const GameManager::ChestInfo info = _gameController->GetChestInfo(slot);
  const GameManager::ChestSlotStatus status = _gameController->GetChestSlotStatus(slot);
  for (size_t i = 0; i < SlotArrows.size(); ++i) {
    if (SlotArrows[i]) SlotArrows[i]->SetActive(static_cast<int>(i) == slot);
  }
  if (slot >= 0 && slot < static_cast<int>(SlotArrows.size()) && SlotArrows[slot]) {
    PointArrowAt(*SlotArrows[slot], chestController->gameObject());
  }

  Helper::SetText(StartChestPopupTierText, GameManager::ToString(info.ChestType));
  if (StartChestPopupChestImage) StartChestPopupChestImage->sprite = GameManagerController::GetChestSprite(info.ChestType, false);
  Helper::SetText(StartChestPopupCoinsRangeText, std::to_string(info.MinCoins) + "-" + std::to_string(info.MaxCoins));
  // What can really come: the first card entry's range says little (two card
  // prizes give twice its top; the tutorial's chest gives more).
  const std::string mostCards = std::to_string(_gameController->GetChestMostCards(slot));
  Helper::SetText(StartChestPopupCardsText, _gameController->IsChestContentFixed(slot) ? "x" + mostCards : "up to " + mostCards);
  if (!status.isRunning && !status.isUnlocked) {
    Debug::Log("chestInfo.MinutesToOpen : " + std::to_string(info.MinutesToOpen));
    Helper::SetText(StartChestPopupButtonTimeText, std::to_string(info.MinutesToOpen) + " min");
  }
  ShowStartChestPopupForm(chestController, status);
}

// One of three forms: idle (the start button), running (the time left and
// the open-now price, redrawn every fixed step) or ready (the open button).
// A running chest whose time runs out turns the popup into the ready form at
// once, so a chest that is ready is never sold for gems nor started again.
void BattleMenuController::ShowStartChestPopupForm(ChestController* chestController,
                                                   const GameManager::ChestSlotStatus& status) {
  const bool ready = status.isUnlocked;
  const bool running = status.isRunning;
  if (StartChestPopupInProgressParent) StartChestPopupInProgressParent->SetActive(running);
  if (StartChestPopupButton) StartChestPopupButton->gameObject().SetActive(!running && !ready);
  if (OpenReadyChestButton) OpenReadyChestButton->gameObject().SetActive(ready);
  Helper::RemoveAllClickListeners(OpenChestNowButton);

  const int slot = chestController->SlotIndex();
  const engine::Handle<ChestController> chest(chestController);
  const engine::Handle<BattleMenuController> self(this);
  if (ready) {
    _populateChestInfoPopupTime = nullptr;
    Helper::RemoveAllAndAddListener(OpenReadyChestButton, [self, chest] {
      if (BattleMenuController* menu = self.get()) menu->OpenReadyChest(chest.get());
    });
  } else if (!running) {
    _populateChestInfoPopupTime = nullptr;
    Helper::RemoveAllAndAddListener(StartChestPopupButton, [self, chest] {
      if (BattleMenuController* menu = self.get()) menu->StartChestAction(chest.get());
    });
  } else {
    _populateChestInfoPopupTime = [self, slot, chest] {
      BattleMenuController* menu = self.get();
      if (!menu || !menu->_gameController || menu->_gameController->IsChestSlotFree(slot)) return;
      const GameManager::ChestSlotStatus now = menu->_gameController->GetChestSlotStatus(slot);
      if (now.isUnlocked) {
        if (ChestController* view = chest.get()) {
          view->Refresh();
          menu->ShowStartChestPopupForm(view, now);
        }
        return;
      }
      Helper::SetText(menu->StartChestPopupInProgressTimeText,
            StringUtilities::TimeSpanToHoursMinutes(menu->_gameController->GetChestRemainingTime(slot), true));
      // The running chest slot, as the stored entry names it, has the open-now price.
      const int runningSlot = menu->_gameController->RunningChestSlot();
      Helper::SetText(menu->OpenChestNowGemsText,
            StringUtilities::intToString(menu->_gameController->GetChestGemOpenPrice(runningSlot >= 0 ? runningSlot : slot)));
    };
    Helper::RemoveAllAndAddListener(OpenChestNowButton, [self, chest] {
      if (BattleMenuController* menu = self.get()) menu->OpenNowAction(chest.get());
    });
    _populateChestInfoPopupTime();
  }
}

void BattleMenuController::FixedUpdate() {
  // The function stays set after the popup closes, so the active check is what ends the updates.
  if (StartChestPopup && StartChestPopup->activeSelf() && _populateChestInfoPopupTime) _populateChestInfoPopupTime();
}

// Centred over the slot's view, its tip just above the view's top edge.
void BattleMenuController::PointArrowAt(engine::GameObject& arrow, const engine::GameObject& view) {
  engine::RectTransform* arrowRect = engine::RectTransform::Of(arrow);
  const engine::RectTransform* viewRect = engine::RectTransform::Of(view);
  if (!arrowRect || !viewRect) return;
  constexpr float kGapAboveSlot = 6;
  const engine::Rect at = arrowRect->worldRect();
  const engine::Rect slot = viewRect->worldRect();
  const engine::Vector2 shift{slot.x + slot.w / 2 - (at.x + at.w / 2), slot.y - kGapAboveSlot - at.h - at.y};
  const engine::Vector2 pivot = arrowRect->canvasPosition();
  arrowRect->SetCanvasPosition({pivot.x + shift.x, pivot.y + shift.y});
}

// Deactivated first so that the notice's appearance plays again.
void BattleMenuController::RestartNotice(engine::GameObject* notice) {
  if (!notice) return;
  notice->SetActive(false);
  notice->SetActive(true);
}

void BattleMenuController::StartChestAction(ChestController* chestController) {
  if (!chestController || !_gameController) return;
  const int slot = chestController->SlotIndex();
  if (_gameController->IsChestSlotFree(slot)) return;
  // Its time ran out while the popup was up (a clock set back and forward
  // again): it is ready, and starting it would throw the wait away.
  if (const GameManager::ChestSlotStatus status = _gameController->GetChestSlotStatus(slot); status.isUnlocked) {
    chestController->Refresh();
    ShowStartChestPopupForm(chestController, status);
    return;
  }
  if (_gameController->CanStartChest()) {
    if (StartChestPopup) StartChestPopup->SetActive(false);
    _gameController->StartChestTimer(chestController->SlotIndex());
    chestController->Refresh();
    return;
  }
  Debug::Log("Chest is running!" + std::to_string(_gameController->RunningChestSlot()));
  RestartNotice(RunningChestSlotPopup);
}

void BattleMenuController::OpenNowAction(ChestController* chestController) {
  if (!chestController || !_gameController) return;
  const int slot = chestController->SlotIndex();
  if (_gameController->IsChestSlotFree(slot)) return;
  // Ready by the time of the tap: it opens, and costs nothing.
  if (_gameController->GetChestSlotStatus(slot).isUnlocked) {
    OpenReadyChest(chestController);
    return;
  }
  const int price = _gameController->GetChestGemOpenPrice(slot);
  if (_gameController->Gems() < price) {
    RestartNotice(OpenChestNotEnoughGemsPopup);
    return;
  }
  if (StartChestPopup) StartChestPopup->SetActive(false);
  _gameController->UnlockChestWithGems(slot);
  chestController->Refresh();
  chestController->OnChestClicked();
}

ChestOpenRewardPopup* BattleMenuController::openRewardPopup() const { return _rewardPopup.get(); }

ChestOpenRewardPopup* BattleMenuController::CreateRewardPopup() {
  if (!chestOpenRewardPopupTemplate.build) {
    Debug::LogError("BattleMenuController: no chest opening popup template");
    return nullptr;
  }
  // Climbs to the topmost ancestor, so the popup is not a child of this menu and does not depend
  // on the menu staying active.
  engine::Transform* root = &transform();
  while (root->parent()) root = root->parent();
  engine::GameObject* object = scene().Instantiate(chestOpenRewardPopupTemplate, root);
  ChestOpenRewardPopup* popup = object ? object->GetComponent<ChestOpenRewardPopup>() : nullptr;
  // Stored even when null, so openRewardPopup does not go on returning an earlier popup after a
  // failed creation.
  _rewardPopup = popup;
  return popup;
}

void BattleMenuController::OpenReadyChest(ChestController* chestController) {
  if (!chestController) return;
  if (StartChestPopup) StartChestPopup->SetActive(false);
  _populateChestInfoPopupTime = nullptr;
  chestController->Refresh();
  chestController->OnChestClicked();
}

// The chest is collected when its popup opens; one waiting for another popup
// to close is collected then, so what it shows is counted from the true totals.
void BattleMenuController::OpenCollectChestPopup(ChestController* chestController) {
  if (!chestController) return;
  const int slot = chestController->SlotIndex();
  const engine::Handle<BattleMenuController> self(this);
  PopupQueue::OpenWhenFree("ChestOpenRewardPopup", [self, slot] {
    BattleMenuController* menu = self.get();
    if (!menu || !menu->_gameController || menu->_gameController->IsChestSlotFree(slot)) return;
    if (ChestOpenRewardPopup* popup = menu->CreateRewardPopup()) popup->Show(slot, menu);
  });
}

void BattleMenuController::OpenChestRewardClosed() {
  // The slots are rebuilt before the listeners are told, so a listener that asks for chestViews
  // gets the new ones.
  PopulateChests();
  OnChestRewardPopupClosed.Invoke();
}

}  // namespace MainMenuUI
