/*
 * Keeps the warriors menu's collection of cards in step with the player's deck. Adding or removing
 * a card changes the deck in the game manager, notes where the card was tapped, and rebuilds all
 * cells. A short delay later LandCards uses that note to fly the card to its new cell. Each
 * rebuild raises _rebuild, and delayed callbacks compare it with their own number so that they
 * drop out when their cells have been replaced. The remaining code scrolls an expanded card into
 * view and folds expanded cards when the player scrolls fast.
 */
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/UpgradeWarriorsMenuController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/CardUpgradePopup.h"
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/WarriorUpgradeCellController.h"
#include "Scripts/Utilities/Helper.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UITweens.h"

namespace MainMenuUI {

namespace {

using GameManager::GameManagerController;
using GameManager::WarriorCardStatus;
using GameManager::WarriorTier;
using Cell = WarriorUpgradeCellController;

// Rebuilding waits this long so that the layout has placed the new cells.
constexpr float kLandingDelay = 0.15f;
// Screen units above a used card's centre that must be in sight to fly it straight in.
constexpr float kInSightMargin = 50;

// Names a status for the log. There is no default case, so a value outside the enum falls through
// to the throw.
const char* StatusName(WarriorCardStatus status) {
  switch (status) {
    case WarriorCardStatus::PlayerDeck: return "PlayerDeck";
    case WarriorCardStatus::Available: return "Available";
    case WarriorCardStatus::Locked: return "Locked";
  }
  throw std::out_of_range("status: " + std::to_string(static_cast<int>(status)) + " is not a card status");
}

void Retire(engine::GameObject& object) {
  // Out of layouts and look-ups at once; the object itself goes at the end of the frame.
  object.SetActive(false);
  engine::Destroy(&object);
}

}  // namespace

// The game manager may not exist yet, so null is fine here and is filled in later by Update or
// Manager(). The scroll position is recorded at the start so that the first scroll event measures
// a real movement.
void UpgradeWarriorsMenuController::Awake() {
  _gameManagerController = GameManagerController::instance;
  if (scrollView) {
    scrollView->onValueChanged.Subscribe(
        [self = engine::Handle<UpgradeWarriorsMenuController>(this)](engine::Vector2 p) {
          if (UpgradeWarriorsMenuController* menu = self.get()) menu->OnScrollValueChanged(p);
        });
    _lastScrollPosition = scrollView->normalizedPosition();
  }
}

// Showing the tab returns it to the collection and rebuilds the cells. If the data has not loaded
// yet, the rebuild does nothing and Update makes up for it.
void UpgradeWarriorsMenuController::OnEnable() {
  SetState(true);
  LoadWarriorsUpgradeCells();
}

void UpgradeWarriorsMenuController::OnDestroy() { _noticeHide.Kill(); }

// _rebuild stays 0 until a load gets past its data check, so the automatic load below happens once
// and does not repeat every frame.
void UpgradeWarriorsMenuController::Update() {
  if (!_gameManagerController) _gameManagerController = GameManagerController::instance;
  // A tab shown before the data had loaded fills itself as soon as it has.
  if (_rebuild == 0 && _gameManagerController && _gameManagerController->isDataLoaded) LoadWarriorsUpgradeCells();

  // The phone's back key closes the topmost popup; the upgrade popup handles its own.
  if (engine::Input::GetKeyDown(engine::Key::Escape) && !_upgradePopup.get() && InfoPopup && InfoPopup->activeSelf()) {
    OnInfoPopupStateChanged(false);
  }
}

// Both parents are checked because OnOkClicked switches the collection on while the replace view
// is still closing over it; during that time the collection does not count as shown.
bool UpgradeWarriorsMenuController::isCollectionShown() const {
  return CardCollectionParent && CardCollectionParent->activeSelf() &&
         !(ReplaceCardParent && ReplaceCardParent->activeSelf());
}

// Leaves out cells that have been destroyed since, so the result can be shorter than the stored
// list.
std::vector<Cell*> UpgradeWarriorsMenuController::collectionCells() const {
  std::vector<Cell*> out;
  for (const auto& h : _cardCellControllers) {
    if (Cell* c = h.get()) out.push_back(c);
  }
  return out;
}

// Holds more than deck slots: the candidate and the copies of a running swap are in this list as
// well.
std::vector<Cell*> UpgradeWarriorsMenuController::replaceCells() const {
  std::vector<Cell*> out;
  for (const auto& h : _cardCellReplaceControllers) {
    if (Cell* c = h.get()) out.push_back(c);
  }
  return out;
}

// The game manager, taken from the singleton once it exists (the menu may be
// created before it).
GameManagerController* UpgradeWarriorsMenuController::Manager() {
  if (!_gameManagerController) _gameManagerController = GameManagerController::instance;
  return _gameManagerController;
}

// Exactly one view is meant to be on, so both parents are set from the same flag.
void UpgradeWarriorsMenuController::SetState(bool cardCollection) {
  if (CardCollectionParent) CardCollectionParent->SetActive(cardCollection);
  if (ReplaceCardParent) ReplaceCardParent->SetActive(!cardCollection);
}

// Returns null when the template or parent is not set, or when the new object carries no cell
// component, so callers have to check the result.
Cell* UpgradeWarriorsMenuController::NewCell(engine::GameObject* parent) {
  if (!cellTemplate || !parent) {
    engine::Debug::LogError("UpgradeWarriorsMenuController: no cell template or parent to build a card");
    return nullptr;
  }
  engine::GameObject* object = scene().Instantiate(*cellTemplate, &parent->transform());
  return object ? object->GetComponent<Cell>() : nullptr;
}

// The handles are dropped at once although the objects live until the end of the frame, so cells
// built right afterwards don't mix with the old ones.
void UpgradeWarriorsMenuController::DestroyCells(std::vector<engine::Handle<Cell>>& cells) {
  for (const auto& h : cells) {
    if (Cell* c = h.get()) Retire(c->gameObject());
  }
  cells.clear();
}

// --- Collection view ----------------------------------------------------------------------

void UpgradeWarriorsMenuController::LoadWarriorsUpgradeCells() {
  GameManagerController* gm = Manager();
  if (!gm || !gm->isDataLoaded) return;
  // Taking a new number makes any landing or scroll still pending from an earlier rebuild drop out
  // when it finds that the numbers differ.
  const int rebuild = ++_rebuild;

  if (InfoPopup) InfoPopup->SetActive(false);
  _infoWarriorId.clear();
  DestroyCells(_cardCellControllers);
  _removedCell.reset();
  _usedCell.reset();
  // The flights asked for by the last use or remove belong to this rebuild only.
  const std::string usedId = std::exchange(_lastUsedCard, std::string());
  // Exchanging takes the value and clears the member in one step, so a later rebuild that has
  // nothing to do with this deck change starts no flight.
  const engine::Vector3 usedFrom = std::exchange(_lastUsedCardPosition, engine::Vector3{});
  const std::string removedId = std::exchange(_lastRemovedCard, std::string());
  const engine::Vector3 removedFrom = std::exchange(_lastRemovedCardPosition, engine::Vector3{});

  // The deck part has a cell for every allowed slot, filled or not: a limit of 4 with three ids
  // gives three cards and one empty slot.
  for (const auto& [tier, limit] : gm->PlayerDeckCardLimits) {
    const std::vector<std::string>& ids = gm->PlayerDeck[tier];
    for (int index = 0; index < limit; ++index) {
      Cell* cell = NewCell(PlayerDeckParent);
      if (!cell) return;
      _cardCellControllers.emplace_back(cell);
      const bool filled = index < static_cast<int>(ids.size());
      const std::string id = filled ? ids[index] : std::string();
      // An unknown id is logged and its slot drawn as empty, but the id itself stays in the deck
      // and still takes up a place there.
      if (filled && !gm->warriorsData[id].exists()) {
        engine::Debug::LogWarning("Deck slot " + GameManager::ToString(tier) + " " + std::to_string(index) +
                                  " holds " + id + ", which is not a warrior");
      }
      if (!filled || !gm->warriorsData[id].exists()) {
        cell->gameObject().SetName("EmptySlot_" + GameManager::ToString(tier) + "_" + std::to_string(index));
        cell->SetEmptyState(tier);
        continue;
      }
      cell->gameObject().SetName(id);
      // The card just put into the deck starts as an empty slot; its face appears when the flight
      // lands.
      if (id == usedId) {
        cell->SetEmptyState(tier);
        _usedCell = cell;
      } else {
        cell->SetWarriorData(id);
      }
    }
  }

  bool anyAvailable = false, anyLocked = false;
  for (const std::string& id : gm->WarriorIds()) {
    const WarriorCardStatus status = gm->GetWarriorCardStatus(id);
    engine::Debug::Log("Card for " + id + " has status: " + StatusName(status));
    // Deck cards already have their cells from the loop above. The rest go under the locked or the
    // available heading.
    if (status == WarriorCardStatus::PlayerDeck) continue;
    const bool locked = status == WarriorCardStatus::Locked;
    Cell* cell = NewCell(locked ? LockedCardsParent : AvailableCardsParent);
    if (!cell) return;
    (locked ? anyLocked : anyAvailable) = true;
    cell->gameObject().SetName(id);
    cell->SetWarriorData(id);
    _cardCellControllers.emplace_back(cell);
    // Remembers the new cell of the card just taken out of the deck, which is where its flight
    // will end.
    if (!removedId.empty() && id == removedId) _removedCell = cell;
  }
  // A heading without cards beneath it is hidden.
  if (AvailableTitle) AvailableTitle->SetActive(anyAvailable);
  if (LockedTitle) LockedTitle->SetActive(anyLocked);

  SetDimMask(false);
  // The flights go with this rebuild's landing and nowhere else: a rebuild
  // before it lands drops them with its cells, and a later rebuild never
  // sees them again.
  engine::Tween::DelayedCall(
      kLandingDelay,
      [self = engine::Handle<UpgradeWarriorsMenuController>(this), rebuild, used = CardFlight{usedId, usedFrom},
       removed = CardFlight{removedId, removedFrom}] {
        UpgradeWarriorsMenuController* menu = self.get();
        // A newer rebuild has its own landing; this one's cells are gone.
        if (!menu || menu->_rebuild != rebuild) return;
        menu->LandCards(used, removed);
      },
      &gameObject());
}

// Flies a temporary copy of the card from the given canvas point to the target cell. The copy
// takes the target's size and is removed on arrival.
void UpgradeWarriorsMenuController::FlyCard(Cell* target, const std::string& warriorId, engine::Vector3 from,
                                           std::function<void()> landed) {
  Cell* flying = NewCell(&target->gameObject());
  if (!flying) return;
  engine::GameObject& object = flying->gameObject();
  object.SetName("FlyingCard");
  // A card in flight takes no taps.
  object.AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  engine::RectTransform* rect = engine::RectTransform::Of(object);
  const engine::RectTransform* targetRect = engine::RectTransform::Of(target->gameObject());
  if (rect && targetRect) {
    rect->SetSize({targetRect->rect().w, targetRect->rect().h});
    rect->SetCanvasPosition({from.x, from.y});
  }
  flying->SetWarriorData(warriorId);
  flying->SetCanvasOnTop();
  const engine::Vector3 to = Utilities::Helper::CanvasPoint(target->gameObject());
  engine::UITweens::MoveTo(rect, {to.x, to.y}, CardTransferDuration)
      .OnComplete([flyingHandle = engine::Handle<engine::GameObject>(&object), landed = std::move(landed)] {
        // The target gets its face before the copy is retired, so there is no moment at which
        // neither shows the card.
        landed();
        if (engine::GameObject* o = flyingHandle.get()) Retire(*o);
      });
}

// Starts the flights once the new cells have their places. A removed card flies straight to its
// cell. A used card flies if its slot is in sight; otherwise the list scrolls to the deck first.
void UpgradeWarriorsMenuController::LandCards(const CardFlight& used, const CardFlight& removed) {
  // The positions read below are right only after the layout is up to date.
  engine::Canvas::ForceUpdateCanvases(scene());

  if (Cell* removedCell = _removedCell.get()) {
    // The cell already holds the warrior's data, so it is made invisible until the flying copy
    // arrives and SetWarriorData fills it again.
    removedCell->SetInvisibleMode(true);
    FlyCard(removedCell, removed.warriorId, removed.from, [cell = engine::Handle<Cell>(removedCell), id = removed.warriorId] {
      if (Cell* c = cell.get()) c->SetWarriorData(id);
    });
  }

  Cell* usedCell = _usedCell.get();
  if (!usedCell) return;
  auto land = [cell = engine::Handle<Cell>(usedCell), id = used.warriorId] {
    if (Cell* c = cell.get()) c->SetWarriorData(id);
  };
  // Without a viewport there is no telling what is in sight, so the slot is filled at once without
  // a flight.
  if (!scrollView || !scrollView->viewport()) {
    land();
    return;
  }
  const engine::Rect viewport = scrollView->viewport()->worldRect();
  const engine::Vector3 at = Utilities::Helper::CanvasPoint(usedCell->gameObject());
  // Canvas y grows downwards, so subtracting the margin tests a point above the card's centre. In
  // a viewport from 200 to 1200, a centre at 400 tests 350 and is in sight; a centre at 230 tests
  // 180 and is not.
  if (viewport.Contains({at.x, at.y - kInSightMargin})) {
    FlyCard(usedCell, used.warriorId, used.from, land);
    return;
  }
  // Out of sight: scroll to the deck first, then fly in from under the viewport's bottom edge.
  const engine::Vector3 from{used.from.x, viewport.y + viewport.h + kInSightMargin, 0};
  // Position 1 is the top of the list, where the deck is. The flight starts only after the scroll
  // has finished, and a rebuild during the scroll cancels it because the slot it was meant for is
  // gone.
  engine::UITweens::ScrollTo(scrollView, 1, ScrollerMoveDuration)
      .OnComplete([self = engine::Handle<UpgradeWarriorsMenuController>(this), cell = engine::Handle<Cell>(usedCell),
                   id = used.warriorId, from, land, rebuild = _rebuild] {
        UpgradeWarriorsMenuController* menu = self.get();
        Cell* c = cell.get();
        if (!menu || !c || menu->_rebuild != rebuild) return;
        menu->FlyCard(c, id, from, land);
      });
}

// --- Deck changes ---------------------------------------------------------------------------

void UpgradeWarriorsMenuController::OnUseClicked(const std::string& warriorId,
                                                 std::optional<engine::Vector3> currentPosition) {
  GameManagerController* gm = Manager();
  if (!gm) return;
  _newWarriorId = warriorId;
  const WarriorTier tier = GameManagerController::GetWarriorTier(warriorId);
  // A reference, so the push below changes the game manager's deck itself.
  std::vector<std::string>& ids = gm->PlayerDeck[tier];
  // With a limit of 3 and two ids the warrior simply joins as the third; with three ids the player
  // has to choose which one to replace.
  if (static_cast<int>(ids.size()) < gm->PlayerDeckCardLimits[tier]) {
    ids.push_back(warriorId);
    // The position must be noted before the rebuild, which takes it. A call without a position
    // adds the card without a flight.
    if (currentPosition) {
      _lastUsedCard = warriorId;
      _lastUsedCardPosition = *currentPosition;
    }
    LoadWarriorsUpgradeCells();
    SetState(true);
    gm->SavePlayerDeck();
    return;
  }

  // The tier is full: the replace view, with this warrior as the candidate.
  OpenReplaceView(warriorId, tier);
}

// Takes the warrior out of the deck and lets its card fly from the given position to its new cell.
// The position is stored before the rebuild because the rebuild picks it up.
void UpgradeWarriorsMenuController::OnRemoveClicked(const std::string& warriorId, engine::Vector3 position) {
  GameManagerController* gm = Manager();
  if (!gm) return;
  engine::Debug::Log("Remove clicked for " + warriorId);
  _lastRemovedCard = warriorId;
  _lastRemovedCardPosition = position;
  for (auto& [tier, ids] : gm->PlayerDeck) {
    auto it = std::find(ids.begin(), ids.end(), warriorId);
    if (it == ids.end()) continue;
    // Later ids move up one place, so the empty slot appears at the end of the tier. Erasing also
    // invalidates the iterator, and the search stops here.
    ids.erase(it);
    break;
  }
  gm->SavePlayerDeck();
  LoadWarriorsUpgradeCells();
  SetState(true);
}

// --- Expanded cards and scrolling ----------------------------------------------------------------

void UpgradeWarriorsMenuController::SetDimMask(bool state) {
  if (DimMask) DimMask->SetActive(state);
}

void UpgradeWarriorsMenuController::ClearExpandedCards() {
  for (Cell* cell : collectionCells()) cell->UnExpand();
}

// Scrolls just far enough for an expanded card, including the part of its face that hangs below
// the cell, to fit into the viewport with a margin.
void UpgradeWarriorsMenuController::RevealExpandedCard(Cell* cell) {
  if (!cell || !scrollView || !scrollView->viewport() || !scrollView->content()) return;
  const engine::RectTransform* rect = engine::RectTransform::Of(cell->gameObject());
  if (!rect) return;
  constexpr float kMargin = 16;
  const engine::Rect card = rect->worldRect();
  const engine::Rect view = scrollView->viewport()->worldRect();
  // The height that can be scrolled. When the content fits the viewport there is nothing to
  // scroll, and dividing by it further down would go wrong.
  const float hidden = scrollView->content()->worldRect().h - view.h;
  if (hidden <= 0) return;
  float shift = 0;  // canvas units the content moves up
  const float faceBottom = card.y + card.h + ExpandedFaceBelow + kMargin;
  // With the viewport's bottom at 1200 and the face ending at 1266, margin included, the content
  // has to move up by 66.
  if (faceBottom > view.y + view.h) shift = faceBottom - (view.y + view.h);
  // The top edge wins if both can't fit. It also handles a card above the viewport: with the view
  // starting at 200 and the card at 150, shift becomes 150 - 16 - 200 = -66, which moves the
  // content down.
  if (card.y - kMargin - shift < view.y) shift = card.y - kMargin - view.y;
  if (std::abs(shift) < 1) return;
  // The normalised position falls as the content moves up: a shift of 66 with 660 hidden lowers it
  // by 0.1. Clamping keeps the target within the ends of the list.
  const float target = std::clamp(scrollView->verticalNormalizedPosition() - shift / hidden, 0.0f, 1.0f);
  // The old scroll is killed before the flag is set, because its OnKill clears _revealing and
  // would undo the new value.
  _reveal.Kill();
  _revealing = true;
  scrollView->StopMovement();
  _reveal = engine::UITweens::ScrollTo(scrollView, target, RevealDuration)
                .OnKill([self = engine::Handle<UpgradeWarriorsMenuController>(this)] {
                  if (UpgradeWarriorsMenuController* menu = self.get()) menu->_revealing = false;
                });
}

// Folds expanded cards when the list moves fast. Speed is in normalised units per second: a move
// of (0.03, 0.04) in 0.02 seconds is 0.05 / 0.02 = 2.5.
void UpgradeWarriorsMenuController::OnScrollValueChanged(engine::Vector2 p) {
  const float dt = engine::Time::deltaTime();
  const engine::Vector2 moved{p.x - _lastScrollPosition.x, p.y - _lastScrollPosition.y};
  // Stored before the early return, so movement during a reveal is not added up and mistaken for
  // one fast scroll afterwards.
  _lastScrollPosition = p;
  // The player's drag takes over from a reveal.
  if (_revealing && scrollView && scrollView->isDragging()) _reveal.Kill();
  // A zero frame time would divide by zero, and the reveal's own scrolling must not fold the card
  // it is bringing into view.
  if (dt <= 0 || _revealing) return;
  const float speed = std::sqrt(moved.x * moved.x + moved.y * moved.y) / dt;
  if (speed > _scrollThreshold) ClearExpandedCards();
}

}  // namespace MainMenuUI
