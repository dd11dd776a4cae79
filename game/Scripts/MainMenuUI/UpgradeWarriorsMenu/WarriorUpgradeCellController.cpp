/*
 * Drives one card of the warriors menu: it loads a warrior's status, level, cards and prices from
 * the game manager, switches the template's panels to the matching face, and passes taps on to the
 * menu. Filling comes first, because the tap handlers do nothing until a warrior id is stored, and
 * the prices it caches are the ones a later level-up pays. A level-up leaves as a callback handed
 * to the menu and comes back to the same card, which pays, writes the new level and card count,
 * and fills itself again. Expanding also uses state shared through the menu, namely its dim mask
 * and the other expanded cards.
 */
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/WarriorUpgradeCellController.h"

#include <stdexcept>

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/UpgradeWarriorsMenuController.h"
#include "Scripts/Utilities/Helper.h"
#include "Scripts/Utilities/StringUtilities.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SortingOverride.h"
#include "engine/ui/Text.h"

namespace MainMenuUI {

namespace {

using GameManager::GameManagerController;
using GameManager::WarriorCardStatus;
using GameManager::WarriorTier;
using Utilities::Helper;

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// The bar, its "ready" mark (first child) and its arrow with the arrow's bob.
void FillBar(engine::Image* bar, engine::Image* arrow, float progress, bool ready) {
  // Bar and arrow share one colour, green when the card can level up and blue otherwise, so both
  // change together on the small and the extended face.
  const engine::Color color = Helper::ToColor(ready ? "#98F257" : "#00D1FE");
  if (bar) {
    bar->fillAmount = progress;
    bar->color = color;
    if (engine::Transform* mark = bar->transform().GetChild(0)) mark->gameObject().SetActive(ready);
  }
  if (arrow) {
    arrow->color = color;
    if (auto* bob = arrow->gameObject().GetComponent<engine::Animator>()) bob->SetEnabled(ready);
  }
}

}  // namespace

// Derives the face from the panels' own active flags instead of a stored state, so the order of
// the tests matters. Invisible comes first because SetInvisibleMode leaves the flags of the
// earlier face as they were: a hidden card that was expanded still has CardClickedParent active,
// yet must report Invisible. Normal is what remains when no special panel is on.
WarriorUpgradeCellController::Face WarriorUpgradeCellController::face() const {
  if (InvisibleHolder && InvisibleHolder->activeSelf()) return Face::Invisible;
  if (EmptyCardParent && EmptyCardParent->activeSelf()) return Face::Empty;
  if (CardClickedParent && CardClickedParent->activeSelf()) return Face::Expanded;
  if (LockedParent && LockedParent->activeSelf()) return Face::Locked;
  return Face::Normal;
}

// Looks up each reference once and keeps it. One that was not found stays null and is tried again
// on the next call, which is why the users below test both before use.
void WarriorUpgradeCellController::TakeReferences() {
  if (!_selfCanvas) _selfCanvas = gameObject().GetComponent<engine::SortingOverride>();
  if (!_upgradeWarriorsMenuController) {
    _upgradeWarriorsMenuController = gameObject().GetComponentInParent<UpgradeWarriorsMenuController>();
  }
}

engine::Vector3 WarriorUpgradeCellController::WorldPosition() const { return Helper::CanvasPoint(gameObject()); }

engine::SpritePtr WarriorUpgradeCellController::TierBackground(WarriorTier tier, bool extended) const {
  switch (tier) {
    case WarriorTier::Common: return extended ? CommonTierBackgroundExtSprite : CommonTierBackgroundSprite;
    case WarriorTier::Rare: return extended ? RareTierBackgroundExtSprite : RareTierBackgroundSprite;
    case WarriorTier::Epic: return extended ? EpicTierBackgroundExtSprite : EpicTierBackgroundSprite;
  }
  // Reached only by a value outside the enum, such as a bad cast; throwing reports the number
  // instead of leaving the card with no background.
  throw std::out_of_range("tier: " + std::to_string(static_cast<int>(tier)) + " is not Common, Rare or Epic");
}

// --- Faces ---------------------------------------------------------------------------

void WarriorUpgradeCellController::SetNormalState() {
  engine::Debug::Log("SetNormalState for " + _warriorId.value_or(""));
  Helper::SetShown(VisibleHolder, true);
  Helper::SetShown(InvisibleHolder, false);
  Helper::SetShown(NormalBackground, true);
  Helper::SetGrayscale(&gameObject(), false, true);
  Helper::SetShown(EmptyCardParent, false);
  Helper::SetShown(NonEmptyParent, true);
  Helper::SetShown(UnlockedStatsParent, true);
  Helper::SetShown(LockedParent, false);
  Helper::SetShown(NewLabelParent, false);
  Helper::SetShown(CardClickedParent, false);
  // Back to the normal drawing order, undoing what SetExpandedState or SetCanvasOnTop switched on.
  if (_selfCanvas) _selfCanvas->SetEnabled(false);
  // The mask belongs to the whole menu, so any card that takes this face switches it off, even
  // when another card had asked for it.
  if (_upgradeWarriorsMenuController) _upgradeWarriorsMenuController->SetDimMask(false);
  Helper::SetShown(ExpandClickArea, true);
  if (warriorImage) Helper::SetShown(&warriorImage->gameObject(), true);
}

void WarriorUpgradeCellController::SetLockedState() {
  engine::Debug::Log("SetLockedState for " + _warriorId.value_or(""));
  Helper::SetShown(VisibleHolder, true);
  Helper::SetShown(InvisibleHolder, false);
  Helper::SetShown(NormalBackground, true);
  Helper::SetGrayscale(&gameObject(), true, true);
  Helper::SetShown(EmptyCardParent, false);
  Helper::SetShown(NonEmptyParent, true);
  Helper::SetShown(UnlockedStatsParent, false);
  Helper::SetShown(LockedParent, true);
  Helper::SetShown(NewLabelParent, false);
  Helper::SetShown(CardClickedParent, false);
  if (_selfCanvas) _selfCanvas->SetEnabled(false);
  if (_upgradeWarriorsMenuController) _upgradeWarriorsMenuController->SetDimMask(false);
  // With the tap area hidden a locked card is not opened by a tap on it; OnClickToExpand itself
  // does not look at the locked status.
  Helper::SetShown(ExpandClickArea, false);
  if (warriorImage) Helper::SetShown(&warriorImage->gameObject(), true);
}

void WarriorUpgradeCellController::SetExpandedState() {
  engine::Debug::Log("SetExpandedState for " + _warriorId.value_or(""));
  // The others first, so that their collapse does not switch off this card's dim overlay.
  if (_upgradeWarriorsMenuController) _upgradeWarriorsMenuController->ClearExpandedCards();
  Helper::SetShown(VisibleHolder, true);
  Helper::SetShown(InvisibleHolder, false);
  Helper::SetShown(NormalBackground, false);
  Helper::SetShown(EmptyCardParent, false);
  Helper::SetShown(NonEmptyParent, true);
  Helper::SetShown(UnlockedStatsParent, false);
  Helper::SetShown(LockedParent, false);
  Helper::SetShown(NewLabelParent, false);
  Helper::SetShown(CardClickedParent, true);
  // The card's own sorting goes on together with the dim mask below, so that the card stands out
  // from the dimmed menu.
  if (_selfCanvas) _selfCanvas->SetEnabled(true);
  if (_upgradeWarriorsMenuController) _upgradeWarriorsMenuController->SetDimMask(true);
  Helper::SetShown(ExpandClickArea, false);
  if (warriorImage) Helper::SetShown(&warriorImage->gameObject(), false);
  // Last, once the expanded panels are active, since the menu scrolls to bring this face and its
  // buttons into sight.
  if (_upgradeWarriorsMenuController) _upgradeWarriorsMenuController->RevealExpandedCard(this);
}

void WarriorUpgradeCellController::SetEmptyState(WarriorTier warriorTier) {
  // An empty slot never had data set, so it finds its canvas and menu here.
  TakeReferences();
  const std::string tierName = GameManager::ToString(warriorTier);
  engine::Debug::Log("SetEmptyState for " + tierName);
  // Only the tier is stored. Without a warrior id the slot ignores taps and button clicks.
  _tierOfWarrior = warriorTier;
  Helper::SetShown(VisibleHolder, true);
  Helper::SetShown(InvisibleHolder, false);
  Helper::SetShown(NormalBackground, true);
  Helper::SetGrayscale(&gameObject(), false, true);
  Helper::SetShown(EmptyCardParent, true);
  Helper::SetShown(NonEmptyParent, false);
  Helper::SetShown(LockedParent, false);
  Helper::SetShown(NewLabelParent, false);
  Helper::SetShown(CardClickedParent, false);
  if (_selfCanvas) _selfCanvas->SetEnabled(false);
  Helper::SetText(EmptyCardMainText, "Equip\n" + tierName + "\ncard here");
  if (warriorTierBackgroundEmptyImage) warriorTierBackgroundEmptyImage->sprite = TierBackground(warriorTier, false);
}

// Swaps only the two holders and the slot marker and keeps the face underneath, so the next call
// that sets a face shows the card again.
void WarriorUpgradeCellController::SetInvisibleMode(bool emptySlot) {
  Helper::SetShown(VisibleHolder, false);
  Helper::SetShown(InvisibleHolder, true);
  Helper::SetShown(EmptySlotParent, emptySlot);
}

// Raises the card without changing its face. The raise lasts until a normal, locked or empty face
// is set.
void WarriorUpgradeCellController::SetCanvasOnTop() {
  TakeReferences();
  if (_selfCanvas) _selfCanvas->SetEnabled(true);
}

void WarriorUpgradeCellController::UnExpand() {
  // The test makes this harmless for a card that is not expanded: without it a locked or empty one
  // would be turned into a normal face.
  if (CardClickedParent && CardClickedParent->activeSelf()) SetNormalState();
}

void WarriorUpgradeCellController::SetReplaceState(bool allowReplace) {
  engine::Debug::Log("SetReplaceState for " + _warriorId.value_or("") + " to " + TrueFalse(allowReplace));
  // Sets the face first, then the mode. The mode stays on for the rest of the cell's life and
  // makes a tap offer the card for replacement instead of expanding it; with allowReplace false
  // the tap is ignored and the card does not shake.
  SetNormalState();
  _replaceMode = true;
  _allowReplace = allowReplace;
  if (shakeAnimator) shakeAnimator->SetBool("isShaking", allowReplace);
}

// --- Filling ---------------------------------------------------------------------------

void WarriorUpgradeCellController::SetWarriorData(const std::string& warriorId) {
  TakeReferences();
  GameManagerController* gm = GameManagerController::instance;
  if (!gm) {
    engine::Debug::LogError("WarriorUpgradeCellController: no game manager to fill " + warriorId);
    // Leaves before the id is stored, so a card that was never filled stays inert.
    return;
  }
  _warriorCardStatus = gm->GetWarriorCardStatus(warriorId);
  // After a level-up the argument is this very field, and assigning it to itself changes nothing.
  // The id is stored before the face is set because the face methods log it.
  _warriorId = warriorId;
  const engine::JsonNode warrior = gm->warriorsData[warriorId];
  _tierOfWarrior = warrior["Tier"].AsEnum<WarriorTier>(GameManager::kWarriorTierNames);

  if (_warriorCardStatus == WarriorCardStatus::Locked) {
    SetLockedState();
  } else {
    SetNormalState();
  }

  warriorCurrentLevel = GameManagerController::GetWarriorLevel(warriorId);
  _warriorCards = gm->GetWarriorCards(warriorId);
  // The need grows with the level: at 10 cards per step, a level 3 warrior needs 3 * 10 = 30.
  warriorUpgradeCardsCost = warriorCurrentLevel * warrior["UpgradeCardsAmount"].AsInt();
  // Enough cards alone do not make a card ready; at the highest level it stays unready however
  // many it holds. Coins are not part of this test.
  const bool ready = _warriorCards >= warriorUpgradeCardsCost && GameManagerController::CanLevelUp(warriorId);

  const engine::SpritePtr picture = engine::Sprite::Load("Sprites/WarriorSprites/" + warriorId);
  if (warriorImage) warriorImage->sprite = picture;
  if (warriorExtImage) warriorExtImage->sprite = picture;
  if (warriorTierBackgroundImage) warriorTierBackgroundImage->sprite = TierBackground(_tierOfWarrior, false);
  if (warriorTierBackgroundExtImage) warriorTierBackgroundExtImage->sprite = TierBackground(_tierOfWarrior, true);

  const std::string level = "Level " + std::to_string(warriorCurrentLevel);
  Helper::SetText(WarriorLevelText, level);
  Helper::SetText(WarriorLevelExtText, level);

  // Level 1 pays the base price and each further level adds one step: with base 100 and step 50,
  // level 3 costs 100 + 50 * 2 = 200.
  warriorUpgradeCoinsCost = warrior["UpgradeCostCoinsBase"].AsInt() +
                            warrior["UpgradeCostCoinsStep"].AsInt() * (warriorCurrentLevel - 1);
  Helper::SetText(UpgradeCoinsPriceText, Utilities::StringUtilities::intToVisualString(warriorUpgradeCoinsCost, "n0"));

  const std::string cards = gm->GetWarriorUpgradeCardsStatus(warriorId);
  Helper::SetText(UpgradeCardsPriceText, cards);
  Helper::SetText(UpgradeCardsPriceExtText, cards);

  // A deck card offers remove and an available one use; a locked card matches neither and gets no
  // such button. Upgrade and info exclude each other, depending on ready.
  Helper::SetShown(RemoveButtonParent, _warriorCardStatus == WarriorCardStatus::PlayerDeck);
  Helper::SetShown(UseButtonParent, _warriorCardStatus == WarriorCardStatus::Available);
  Helper::SetShown(UpgradeButtonParent, ready);
  Helper::SetShown(InfoButtonParent, !ready);
  if (UpgradeButtonParent) {
    if (auto* upgrade = UpgradeButtonParent->GetComponentInChildren<engine::Button>(true)) {
      upgrade->SetInteractable(ready);
    }
  }

  const float progress = gm->GetWarriorCardsUpgradeProgress(warriorId);
  FillBar(LevelUpBarFill, LevelUpArrow, progress, ready);
  FillBar(LevelUpExtBarFill, LevelUpExtArrow, progress, ready);
}

// --- Controls ----------------------------------------------------------------------------

void WarriorUpgradeCellController::OnClickToExpand() {
  const bool expanded = CardClickedParent && CardClickedParent->activeSelf();
  engine::Debug::Log(std::string("Expand clicked CardClickedParent.activeSelf: ") + TrueFalse(expanded));
  // An empty slot has no id, so a tap on it ends here.
  if (!_warriorId) return;
  if (!_replaceMode) {
    if (expanded) {
      SetNormalState();
    } else {
      SetExpandedState();
    }
    return;
  }
  if (_allowReplace && _upgradeWarriorsMenuController) _upgradeWarriorsMenuController->OnReplaceClicked(this);
}

void WarriorUpgradeCellController::OnUseClicked() {
  engine::Debug::Log("Use clicked");
  if (_warriorId && _upgradeWarriorsMenuController) {
    // The position is where the card's flight starts, so it is read now, while the card is still
    // in place. The menu rebuilds its cells after a deck change, so nothing here touches the card
    // after the call.
    _upgradeWarriorsMenuController->OnUseClicked(*_warriorId, WorldPosition());
  }
}

void WarriorUpgradeCellController::OnRemoveClicked() {
  engine::Debug::Log("Remove clicked");
  if (_warriorId && _upgradeWarriorsMenuController) {
    _upgradeWarriorsMenuController->OnRemoveClicked(*_warriorId, WorldPosition());
  }
}

void WarriorUpgradeCellController::OnUpgradeClicked() {
  engine::Debug::Log("Upgrade clicked");
  // Repeats the readiness test in case the button is triggered while not ready. A card never
  // filled stops here too, since its need is still INT_MAX and its count 0.
  if (_warriorCards < warriorUpgradeCardsCost) return;
  if (_warriorId && !GameManagerController::CanLevelUp(*_warriorId)) return;
  if (_warriorId && _upgradeWarriorsMenuController) {
    _upgradeWarriorsMenuController->ShowWarriorCardInfo(*_warriorId, UpgradeAction());
  }
}

void WarriorUpgradeCellController::OnInfoClicked() {
  engine::Debug::Log("Info clicked");
  if (_warriorId && _upgradeWarriorsMenuController) {
    // Opens the same popup as the upgrade button but without the card and level checks, so the
    // info can be read at any time.
    _upgradeWarriorsMenuController->ShowWarriorCardInfo(*_warriorId, UpgradeAction());
  }
}

// The popup outlives nothing it was opened for: a cell rebuilt away meanwhile
// drops the call instead of levelling up with stale prices.
std::function<void()> WarriorUpgradeCellController::UpgradeAction() {
  // Captures a handle, not the bare pointer, so a destroyed cell can be detected, and a copy of
  // the id, so the warning can still name the card.
  return [self = engine::Handle<WarriorUpgradeCellController>(this), id = _warriorId.value_or("")] {
    if (WarriorUpgradeCellController* cell = self.get()) {
      cell->DoUpgrade();
    } else {
      engine::Debug::LogWarning("Do upgrade: the card of " + id + " is gone");
    }
  };
}

// Called by the card upgrade popup when its drain ends. The price and the need
// are those of the last filling; the info popup checked the coins.
void WarriorUpgradeCellController::DoUpgrade() {
  engine::Debug::Log("Do upgrade");
  GameManagerController* gm = GameManagerController::instance;
  if (!gm || !_warriorId) return;
  if (!GameManagerController::CanLevelUp(*_warriorId)) {
    engine::Debug::LogWarning("Do upgrade: " + *_warriorId + " is at the highest level; nothing is paid");
    return;
  }
  gm->TakeCoins(warriorUpgradeCoinsCost);
  // The new values come from the cached ones before anything is refilled: level 3 with 35 cards
  // and a need of 30 becomes level 4 with 5 cards left.
  const int level = warriorCurrentLevel + 1;
  const int cards = _warriorCards - warriorUpgradeCardsCost;
  gm->UpdateWarriorLevel(*_warriorId, level);
  gm->UpdateWarriorCards(*_warriorId, cards);
  // Refilling comes last, after both writes, so that level, prices and bars are read at the new
  // level. It also folds the card and clears the dim mask through SetNormalState.
  SetWarriorData(*_warriorId);
}

}  // namespace MainMenuUI
