// The warriors menu's replace view: the deck with the cards of the
// candidate's tier shaking, the candidate above them, and the swaps.
#include <algorithm>
#include <string>

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/UpgradeWarriorsMenuController.h"
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/WarriorUpgradeCellController.h"
#include "Scripts/Utilities/Helper.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace MainMenuUI {

namespace {

using GameManager::GameManagerController;
using GameManager::WarriorTier;
using Cell = WarriorUpgradeCellController;

// The deck's layout settles once its new cells have been placed.
constexpr float kReplaceLayoutDelay = 0.1f;

}  // namespace

// Builds one cell for each slot the deck limits allow, then the candidate in its own parent. The
// candidate goes into the same list as the slots, so the next DestroyCells clears it too, and into
// _replaceCard, where OnReplaceClicked looks for it.
void UpgradeWarriorsMenuController::OpenReplaceView(const std::string& warriorId, WarriorTier tier) {
  GameManagerController* gm = Manager();
  if (!gm) return;
  // The count marks this opening. OnOkClicked remembers it and does not close the view if the
  // number has moved on by the time the closing animation ends.
  ++_replaceOpened;
  _swapping = false;
  if (replaceAnimator) replaceAnimator->SetBool("isHidden", false);
  SetState(false);
  // Besides the old slots this removes the previous candidate and the flying copies of the last
  // swap, which are kept in the same list.
  DestroyCells(_cardCellReplaceControllers);
  for (const auto& [slotTier, limit] : gm->PlayerDeckCardLimits) {
    const std::vector<std::string>& slots = gm->PlayerDeck[slotTier];
    for (int index = 0; index < limit; ++index) {
      Cell* cell = NewCell(ReplaceCardDeckParent);
      if (!cell) return;
      _cardCellReplaceControllers.emplace_back(cell);
      // Slots past the end of the tier's list are empty: with a limit of 3 and two ids, index 2
      // becomes an empty slot. An id without a warrior record is drawn as empty too.
      if (index < static_cast<int>(slots.size()) && gm->warriorsData[slots[index]].exists()) {
        cell->gameObject().SetName(slots[index]);
        cell->SetWarriorData(slots[index]);
        // Only filled slots of the candidate's tier get the replace state; cells of other tiers
        // are greyed out below.
        cell->SetReplaceState(slotTier == tier);
      } else {
        cell->gameObject().SetName("EmptySlot_" + GameManager::ToString(slotTier) + "_" + std::to_string(index));
        cell->SetEmptyState(slotTier);
      }
      if (slotTier != tier) Utilities::Helper::SetGrayscale(&cell->gameObject(), true, true);
    }
  }
  if (Cell* candidate = NewCell(ReplaceCardNewCardParent)) {
    candidate->gameObject().SetName(warriorId);
    candidate->SetWarriorData(warriorId);
    // The candidate is there to be looked at, so it lets taps through.
    candidate->gameObject().AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    _replaceCard = candidate;
    _cardCellReplaceControllers.emplace_back(candidate);
  }
  engine::Tween::DelayedCall(
      kReplaceLayoutDelay,
      [self = engine::Handle<UpgradeWarriorsMenuController>(this)] {
        UpgradeWarriorsMenuController* menu = self.get();
        if (!menu || !menu->ReplaceCardDeckParent) return;
        engine::Transform* frame = menu->ReplaceCardDeckParent->transform().parent();
        if (auto* layout = frame ? frame->gameObject().GetComponent<engine::LayoutGroup>() : nullptr) {
          layout->Rebuild();
          layout->SetEnabled(false);
          layout->SetEnabled(true);
        }
        engine::Canvas::ForceUpdateCanvases(menu->scene());
      },
      &gameObject());
}

// Swaps a deck card with the candidate. Two copies fly across each other, and the deck changes
// only when the candidate's copy lands. The warrior that was taken out then becomes the new
// candidate, so swaps can be chained.
void UpgradeWarriorsMenuController::OnReplaceClicked(Cell* oldCard) {
  Cell* candidate = _replaceCard.get();
  if (!oldCard || !candidate || !oldCard->WarriorId() || !ReplaceCardNewCardParent) return;
  // One swap at a time: a second tap while the cards fly would put the candidate in two slots.
  if (_swapping) return;
  // Copied out of the cell, since reopening the view destroys that cell while the id is still
  // needed.
  const std::string oldId = *oldCard->WarriorId();
  engine::Debug::Log("Replace clicked for " + oldId + " with " + _newWarriorId);
  engine::GameObject* stage = &ReplaceCardNewCardParent->transform().parent()->gameObject();
  // Both places are read up front, because each copy starts at one of them and ends at the other.
  const engine::Vector3 candidateAt = Utilities::Helper::CanvasPoint(candidate->gameObject());
  const engine::Vector3 oldAt = Utilities::Helper::CanvasPoint(oldCard->gameObject());
  auto copyOf = [&](Cell* original, engine::Vector3 at) -> Cell* {
    Cell* copy = NewCell(stage);
    if (!copy) return nullptr;
    copy->gameObject().SetName("SwapCard");
    copy->gameObject().AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    if (engine::RectTransform* rect = engine::RectTransform::Of(copy->gameObject())) {
      const engine::Rect size = engine::RectTransform::Of(original->gameObject())->rect();
      rect->SetSize({size.w, size.h});
      rect->SetCanvasPosition({at.x, at.y});
    }
    copy->SetWarriorData(*original->WarriorId());
    _cardCellReplaceControllers.emplace_back(copy);
    return copy;
  };

  Cell* candidateCopy = copyOf(candidate, candidateAt);
  candidate->SetInvisibleMode(false);
  Cell* oldCopy = copyOf(oldCard, oldAt);
  if (!candidateCopy || !oldCopy) return;
  // Beneath the candidate's copy.
  oldCopy->transform().SetSiblingIndex(candidateCopy->transform().GetSiblingIndex());
  engine::TweenHandle oldMove =
      engine::UITweens::MoveTo(engine::RectTransform::Of(oldCopy->gameObject()), {candidateAt.x, candidateAt.y},
                               CardSwapDuration);
  oldCard->SetInvisibleMode(true);

  // Set only after both copies exist; a swap that returned earlier would otherwise block all later
  // taps.
  _swapping = true;
  engine::UITweens::MoveTo(engine::RectTransform::Of(candidateCopy->gameObject()), {oldAt.x, oldAt.y},
                           CardSwapDuration)
      .OnComplete([self = engine::Handle<UpgradeWarriorsMenuController>(this), oldMove, oldId,
                   newId = _newWarriorId]() mutable {
        // Both flights have the same duration, but the other one may not have had its last step
        // yet, so it is brought to its end before the cells are replaced.
        oldMove.Complete();
        UpgradeWarriorsMenuController* menu = self.get();
        GameManagerController* gm = GameManagerController::instance;
        if (!menu || !gm) return;
        menu->_swapping = false;
        // The id is overwritten in place, so slot order and tier size stay the same: {A, B} with B
        // swapped for C becomes {A, C}.
        for (auto& [tier, ids] : gm->PlayerDeck) {
          auto it = std::find(ids.begin(), ids.end(), oldId);
          if (it == ids.end()) continue;
          *it = newId;
          break;
        }
        gm->SavePlayerDeck();
        // The tier is as full as before, so this ends in OpenReplaceView with the replaced warrior
        // as candidate. No position is passed because no card flies into the collection.
        menu->OnUseClicked(oldId, std::nullopt);
      });
}

void UpgradeWarriorsMenuController::OnOkClicked() {
  // The deck is written when a swap lands; confirming before that would drop it.
  if (_swapping) return;
  if (replaceAnimator) replaceAnimator->SetBool("isHidden", true);
  // The collection is rebuilt and switched on now, while the replace view is still playing its
  // closing animation, so it is ready when that ends.
  LoadWarriorsUpgradeCells();
  if (CardCollectionParent) CardCollectionParent->SetActive(true);
  auto done = [self = engine::Handle<UpgradeWarriorsMenuController>(this), opened = _replaceOpened] {
    UpgradeWarriorsMenuController* menu = self.get();
    // A replace view opened again meanwhile stays.
    if (!menu || menu->_replaceOpened != opened) return;
    menu->SetState(true);
    // The flag is put back only after SetState(true) has switched the replace view off, ready for
    // the next opening.
    if (menu->replaceAnimator) menu->replaceAnimator->SetBool("isHidden", false);
  };
  if (replaceAnimator) {
    Utilities::Helper::CallAfterCurrentAnimation(replaceAnimator, done);
  } else {
    // Without an animator there is nothing to wait for, so the views switch at once.
    done();
  }
}

}  // namespace MainMenuUI
