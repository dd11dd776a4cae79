#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Scripts/GameManager/GameTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Sprite.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace GameManager {
class GameManagerController;
}

namespace MainMenuUI {

class BattleMenuController;

// Opens a chest in front of the player. Everything is credited the moment it
// is shown; then the prizes are revealed one at a time (coins counting up to
// the new total, cards filling the bar towards the warrior's next level), and
// a grid of all prizes ends it with the close button. The main animation
// paces it and calls the operations below as its events; a tap goes on.
class ChestOddsButton;

class ChestOpenRewardPopup : public engine::Component {
 public:
  const char* typeName() const override { return "ChestOpenRewardPopup"; }

  // --- Set by the popup's template ---------------------------------------------------
  float FinalCellDelay = 0.15f;
  float ShowCloseButtonDelay = 0.4f;
  // The "?" over the reveal: told which chest this is and whether its prizes were set in advance.
  ChestOddsButton* chestOddsButton = nullptr;
  engine::Image* ChestImage = nullptr;
  // The chest's tier mark, beside it while it is on stage.
  engine::Text* ChestTierMarkText = nullptr;
  engine::Text* CardsCountText = nullptr;
  engine::GameObject* CoinsPrizeParent = nullptr;
  engine::Text* CoinsPrizeAmountText = nullptr;
  engine::Text* CoinsPrizeMyAmountText = nullptr;
  engine::GameObject* CardsPrizeParent = nullptr;
  engine::Image* CardsPrizeCardImage = nullptr;
  engine::Image* CardsPrizeBakgroundImage = nullptr;
  engine::Text* CardsPrizeAmountText = nullptr;
  engine::Text* CardsPrizeLevelText = nullptr;
  engine::Text* CardsPrizeCardNameText = nullptr;
  engine::Text* CardsPrizeCardTierText = nullptr;
  engine::Text* CardsPrizeStatusText = nullptr;
  engine::Image* CardsPrizeStatusFiller = nullptr;
  engine::Image* CardsPrizeUpgradeArrow = nullptr;
  engine::GameObject* CardsPrizeNewLabel = nullptr;
  std::vector<engine::SpritePtr> CardsBackgroundSprites;
  engine::GameObject* FinalSummaryParent = nullptr;
  engine::GameObject* FinalSummaryGridParent = nullptr;
  engine::ObjectTemplate summaryCellTemplate;
  engine::GameObject* CloseButton = nullptr;
  engine::Animator* mainAnimation = nullptr;
  engine::HapticPreset NextItemHaptic = engine::HapticPreset::Tap;

  void Awake() override;

  // --- Operations --------------------------------------------------------------------------
  // A ready chest of a slot: collects it (credited, slot emptied) and shows it.
  void Show(int slotIndex, BattleMenuController* battleMenuController);
  // A world reward: credits the list and shows it.
  void Show(GameManager::ChestType chestType, const GameManager::RewardList& items,
            BattleMenuController* battleMenuController);
  void OpenChestSprite();
  void OnNextPrizeClicked();
  void UpdateRemainingCards();
  void StartFillingCoinsPrize();
  void StartFillingCardsBar();
  void ShowFinalSummary();
  void OnCloseClicked();

  // --- Read by the state dump ------------------------------------------------------------
  int prizeIndex() const { return _prizeIndex; }
  GameManager::ChestType chestType() const { return _chestType; }
  const GameManager::RewardList& rewards() const { return _rewards; }
  int summaryCellCount() const;

 private:
  void Initialize();
  void ShowCoinsPrize(std::int64_t amount);
  void ShowCardsPrize(const std::string& warriorId, int amount);
  std::int64_t LaterAmounts(const std::string& key) const;
  void FillSummaryCell(engine::GameObject& cell, const std::string& key, int amount);
  void SetBarAnimation(engine::Text* text, bool enabled);
  engine::Routine ShowFinalSummaryRoutine();

  int _slotIndex = -1;
  int _prizeIndex = -1;
  engine::Handle<BattleMenuController> _battleMenuController;
  GameManager::GameManagerController* _gameController = nullptr;
  GameManager::ChestType _chestType = GameManager::ChestType::Common;
  GameManager::RewardList _rewards;
  std::int64_t _coinsBeforeReward = 0;
  std::int64_t _coinsAfterReward = 0;
  int _cardsBeforeReward = 0;
  int _cardsAfterReward = 0;
  int _cardsNextLevel = 0;
  std::string _currentCardWarriorId;
  bool _summaryStarted = false;
  bool _closed = false;
};

}  // namespace MainMenuUI
