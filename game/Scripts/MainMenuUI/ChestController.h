#pragma once

#include <string>

#include "Scripts/Utilities/TimeSpan.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace GameManager {
class GameManagerController;
}

namespace MainMenuUI {

class BattleMenuController;

// One chest slot on the battle screen, in one of four looks: an empty slot,
// an idle chest (type and timer length), a running chest (remaining time and
// open-now price, redrawn every fixed step) or a chest ready to collect. A tap
// opens the start-chest popup or, for a ready chest, the chest opening popup.
class ChestController : public engine::Component {
 public:
  const char* typeName() const override { return "ChestController"; }

  // --- Set by the slot view's template ----------------------------------------------
  engine::GameObject* EmptySlotParent = nullptr;
  engine::GameObject* IdleChestParent = nullptr;
  engine::Text* IdleChestTypeText = nullptr;
  engine::Text* IdleChestTimerText = nullptr;
  engine::Image* IdleChestImage = nullptr;
  engine::GameObject* RunningChestParent = nullptr;
  engine::Text* RunningChestTimerText = nullptr;
  engine::Text* RunningGemText = nullptr;
  engine::Image* RunningChestImage = nullptr;
  engine::GameObject* ReadyToCollectParent = nullptr;
  engine::Image* ReadyToCollectImage = nullptr;
  // The chest type's shape and letter over the chest in every look (TierMarks); hidden for an empty slot.
  engine::Text* ChestTierMarkText = nullptr;

  // Called by the battle screen right after creating the view.
  void InitializeChest(int slotIndex, BattleMenuController* battleMenuController);
  // Draws the view again from the stored slot.
  void Refresh();
  void OnChestClicked();
  int SlotIndex() const { return _slotIndex; }

  void FixedUpdate() override;

  // "empty", "idle", "running" or "ready": the look shown (the state dump's view).
  std::string Look() const;

 private:
  void ShowPriceAndTime();

  int _slotIndex = -1;
  bool _isRunning = false;
  bool _isUnlocked = false;
  Utilities::TimeSpan _remainingTime;
  GameManager::GameManagerController* _gameController = nullptr;
  engine::Handle<BattleMenuController> _battleMenuController;
};

}  // namespace MainMenuUI
