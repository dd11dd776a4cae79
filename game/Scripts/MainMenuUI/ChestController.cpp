/*
 * Draws one chest slot from its stored status and hands a tap on to the battle menu.
 * InitializeChest reads the slot, shows the matching look and is also the path for each redraw.
 * FixedUpdate counts a running chest down and calls InitializeChest again once its time is up,
 * while OnChestClicked checks the store first and then picks the popup. _isRunning and _isUnlocked
 * hold what was last drawn, not what the store says now. InitializeChest has to run first, since
 * without its game manager the other entry points do nothing.
 */
#include "Scripts/MainMenuUI/ChestController.h"

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/MainMenuUI/BattleMenuController.h"
#include "Scripts/Utilities/StringUtilities.h"
#include "Scripts/Utilities/Helper.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace MainMenuUI {

namespace {
using engine::Debug;
using Utilities::Helper;
using GameManager::GameManagerController;
using Utilities::StringUtilities;

const char* Bool(bool value) { return value ? "True" : "False"; }
}  // namespace

// Each branch sets all four look parents, so a redraw leaves nothing over from the look before.
// Without a game manager the slot index and menu are still kept, but nothing is drawn.
void ChestController::InitializeChest(int slotIndex, BattleMenuController* battleMenuController) {
  Debug::Log("Initialize Chest Slot Index : " + std::to_string(slotIndex));
  _gameController = GameManagerController::instance;
  _slotIndex = slotIndex;
  _battleMenuController = battleMenuController;
  if (!_gameController) return;

  if (_gameController->IsChestSlotFree(slotIndex)) {
    Debug::Log("IsChestSlotFree");
    _isRunning = false;
    _isUnlocked = false;
    Helper::SetShown(EmptySlotParent, true);
    Helper::SetShown(RunningChestParent, false);
    Helper::SetShown(IdleChestParent, false);
    Helper::SetShown(ReadyToCollectParent, false);
  } else {
    const GameManager::ChestSlotStatus status = _gameController->GetChestSlotStatus(slotIndex);
    _remainingTime = status.remainingTime;
    _isUnlocked = status.isUnlocked;
    _isRunning = status.isRunning;
    Debug::Log(std::string("_isRunning : ") + Bool(_isRunning) + " _isUnlocked : " + Bool(_isUnlocked) +
               " _remainingTime : " + StringUtilities::floatToString(static_cast<float>(_remainingTime.totalMinutes())));
    Helper::SetShown(EmptySlotParent, false);
    Helper::SetShown(RunningChestParent, _isRunning);
    Helper::SetShown(ReadyToCollectParent, _isUnlocked);
    Helper::SetShown(IdleChestParent, !_isRunning && !_isUnlocked);

    engine::Image* picture = nullptr;
    if (_isRunning) {
      Debug::Log("chestStatus.isRunning");
      ShowPriceAndTime();
      picture = RunningChestImage;
    } else if (_isUnlocked) {
      Debug::Log("chestStatus.isUnlocked");
      picture = ReadyToCollectImage;
    } else {
      Debug::Log("Chest is idle");
      Helper::SetText(IdleChestTypeText, GameManager::ToString(status.chestType));
      Helper::SetText(IdleChestTimerText, std::to_string(_gameController->GetChestWaitingTime(status.chestType)) + "min");
      picture = IdleChestImage;
    }
    if (picture) picture->sprite = GameManagerController::GetChestSprite(status.chestType, false);
  }
  _gameController->RefreshRunningChest();
}

void ChestController::Refresh() { InitializeChest(_slotIndex, _battleMenuController.get()); }

// Reads _gameController without a check, so callers must have made sure that it is set, as both
// do.
void ChestController::ShowPriceAndTime() {
  Helper::SetText(RunningGemText, StringUtilities::intToString(_gameController->GetChestGemOpenPrice(_slotIndex)));
  Helper::SetText(RunningChestTimerText, StringUtilities::TimeSpanToHoursMinutes(_remainingTime, true));
}

// The ready look comes in the very second the open time is reached, when the
// store calls the chest ready: the slot never shows "0sec" for a chest that is
// ready to collect.
void ChestController::FixedUpdate() {
  if (!_isRunning || !_gameController) return;
  _remainingTime = _gameController->GetChestRemainingTime(_slotIndex);
  // Redrawing reads the status afresh, so a chest the store now calls unlocked drops _isRunning
  // and this countdown stops. The return skips a second draw of the time.
  if (_remainingTime.totalSeconds() <= 0) {
    InitializeChest(_slotIndex, _battleMenuController.get());
    return;
  }
  ShowPriceAndTime();
}

// A tap goes by the slot as it is now, not as it was last drawn: a chest whose
// time ran out since is opened, never started over.
void ChestController::OnChestClicked() {
  if (!_gameController || _gameController->IsChestSlotFree(_slotIndex)) return;
  // Refresh updates _isUnlocked before the branch below reads it. A chest drawn as running with
  // the flag false, whose time has since run out, turns true here and goes to
  // OpenCollectChestPopup.
  if (_gameController->PeekChestSlotStatus(_slotIndex).isUnlocked != _isUnlocked) Refresh();
  Debug::Log(std::string("Collect Clicked is unlocked : ") + Bool(_isUnlocked));
  BattleMenuController* battleMenu = _battleMenuController.get();
  if (!battleMenu) return;
  if (_isUnlocked) {
    battleMenu->OpenCollectChestPopup(this);
  } else {
    battleMenu->OpenStartChestPopup(this);
  }
}

// Reads which parent is active rather than the flags, so it reports what is on the screen. A
// missing parent counts as not shown, and "empty" is what remains.
std::string ChestController::Look() const {
  auto shown = [](const engine::GameObject* o) { return o && o->activeSelf(); };
  if (shown(RunningChestParent)) return "running";
  if (shown(ReadyToCollectParent)) return "ready";
  if (shown(IdleChestParent)) return "idle";
  return "empty";
}

}  // namespace MainMenuUI
