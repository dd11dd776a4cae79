#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/CardUpgradePopup.h"
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/WarriorUpgradeCellController.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class LayoutGroup;
class ScrollView;
class Text;
}  // namespace engine

namespace GameManager {
class GameManagerController;
}

namespace MainMenuUI {

// The warriors tab: every warrior as a card (the deck on top, then the
// available and the locked warriors), the replace view for a tier with no free
// deck slot, the info popup with the level-up button and, from there, the card
// upgrade popup. It rebuilds its cells each time the tab is shown and after
// every deck change, and saves the deck after each change.
class UpgradeWarriorsMenuController : public engine::Component {
 public:
  const char* typeName() const override { return "UpgradeWarriorsMenuController"; }

  // --- Timing ---
  float CardSwapDuration = 0.35f;      // a swap in the replace view
  float CardTransferDuration = 0.45f;  // a card's flight between deck and collection
  float ScrollerMoveDuration = 0.25f;  // scrolling the collection to the top

  // --- Collection view ---
  engine::GameObject* CardCollectionParent = nullptr;
  engine::GameObject* PlayerDeckParent = nullptr;
  engine::GameObject* AvailableCardsParent = nullptr;
  engine::GameObject* LockedCardsParent = nullptr;
  const engine::ObjectTemplate* cellTemplate = nullptr;
  engine::LayoutGroup* contentLayout = nullptr;
  engine::GameObject* DimMask = nullptr;
  engine::ScrollView* scrollView = nullptr;
  // Section titles that hide when their list is empty.
  engine::GameObject* AvailableTitle = nullptr;
  engine::GameObject* LockedTitle = nullptr;

  // --- Info popup ---
  engine::GameObject* InfoPopup = nullptr;
  engine::Color CommonColor, RareColor, EpicColor;
  engine::Image* WarriorTierBackground = nullptr;
  engine::Image* WarriorIcon = nullptr;
  engine::Text* LevelText = nullptr;
  engine::Text* CardsCountText = nullptr;
  engine::Image* LevelUpProgressImage = nullptr;
  engine::Text* TierText = nullptr;
  engine::Text* TypeText = nullptr;
  engine::Text* NameText = nullptr;
  engine::Text* DescriptionText = nullptr;
  engine::Text* AttackText = nullptr;
  engine::Text* AttackNextText = nullptr;
  engine::GameObject* AttackWhiteLine = nullptr;
  engine::Image* AttackBackground = nullptr;
  engine::Image* AttackImage = nullptr;
  engine::Text* AttackTitleText = nullptr;
  engine::Text* SpeedText = nullptr;
  engine::Text* HealthText = nullptr;
  engine::Text* HealthNextText = nullptr;
  engine::GameObject* HealthWhiteLine = nullptr;
  engine::Image* HealthBackground = nullptr;
  engine::Text* RangeText = nullptr;
  engine::Text* AttackSpeedText = nullptr;
  engine::Text* AreaDamageText = nullptr;
  engine::Button* UpgradeButton = nullptr;
  engine::Text* UpgradeCoinsText = nullptr;
  engine::Image* UpgradeArrow = nullptr;
  engine::Color NormalCoinsColor, RedCoinsColor;
  engine::SpritePtr UpgradeGreenBackground, DefaultBackground;
  const engine::ObjectTemplate* cardUpgradePopupTemplate = nullptr;
  // The short notice beside the level-up button when the coins fall short.
  engine::GameObject* NotEnoughCoinsNotice = nullptr;
  float NoticeSeconds = 1.5f;

  // --- Replace view ---
  engine::GameObject* ReplaceCardParent = nullptr;
  engine::GameObject* ReplaceCardDeckParent = nullptr;
  engine::GameObject* ReplaceCardNewCardParent = nullptr;
  engine::Animator* replaceAnimator = nullptr;  // bool parameter "isHidden"

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

  void ShowWarriorCardInfo(const std::string& warriorId, std::function<void()> onUpgrade);
  void OnUseClicked(const std::string& warriorId, std::optional<engine::Vector3> currentPosition);
  void OnReplaceClicked(WarriorUpgradeCellController* oldCard);
  void OnRemoveClicked(const std::string& warriorId, engine::Vector3 position);
  void OnOkClicked();
  void SetDimMask(bool state);
  void ClearExpandedCards();
  // Called by a card that has just expanded: scrolls the list, if need be, so
  // that its whole expanded face with its buttons is in sight.
  void RevealExpandedCard(WarriorUpgradeCellController* cell);
  // How far below a card its expanded face reaches (its buttons), in canvas units.
  float ExpandedFaceBelow = 230;
  float RevealDuration = 0.25f;
  void OnInfoPopupStateChanged(bool state);
  // Closes the info and upgrade popups and the replace view and folds every
  // card, at once (after the progress was reset).
  void CloseAllPopups();

  // --- Read by the state dump and tests ---
  bool isCollectionShown() const;
  std::vector<WarriorUpgradeCellController*> collectionCells() const;
  std::vector<WarriorUpgradeCellController*> replaceCells() const;
  CardUpgradePopup* upgradePopup() const { return _upgradePopup.get(); }
  const std::string& infoWarriorId() const { return _infoWarriorId; }
  int infoPrice() const { return _infoPrice; }
  bool isNoticeShown() const;

 private:
  void LoadWarriorsUpgradeCells();
  void SetState(bool cardCollection);
  void OnScrollValueChanged(engine::Vector2 p);
  // A card's flight between the deck and the collection: whose card, and the canvas point it leaves from.
  struct CardFlight {
    std::string warriorId;
    engine::Vector3 from{};
  };
  void LandCards(const CardFlight& used, const CardFlight& removed);
  void FlyCard(WarriorUpgradeCellController* target, const std::string& warriorId, engine::Vector3 from,
               std::function<void()> landed);
  WarriorUpgradeCellController* NewCell(engine::GameObject* parent);
  void ShowNotEnoughCoins();
  void OpenCardUpgradePopup(const std::string& warriorId, std::function<void()> onUpgrade);
  void OpenReplaceView(const std::string& warriorId, GameManager::WarriorTier tier);
  GameManager::GameManagerController* Manager();
  static void DestroyCells(std::vector<engine::Handle<WarriorUpgradeCellController>>& cells);

  std::vector<engine::Handle<WarriorUpgradeCellController>> _cardCellControllers;
  std::vector<engine::Handle<WarriorUpgradeCellController>> _cardCellReplaceControllers;
  engine::Vector2 _lastScrollPosition{};
  float _scrollThreshold = 0.2f;
  GameManager::GameManagerController* _gameManagerController = nullptr;
  std::string _newWarriorId;
  engine::Handle<WarriorUpgradeCellController> _replaceCard;
  // The flights the last remove and use ask for: the one place they are
  // kept until the next rebuild takes them (and clears them) for its landing.
  std::string _lastRemovedCard;
  engine::Vector3 _lastRemovedCardPosition{};
  std::string _lastUsedCard;
  engine::Vector3 _lastUsedCardPosition{};

  engine::Handle<WarriorUpgradeCellController> _removedCell, _usedCell;
  engine::Handle<CardUpgradePopup> _upgradePopup;
  std::string _infoWarriorId;
  int _infoPrice = 0;
  // Each rebuild gets a new number; a landing step scheduled for an older one does nothing.
  int _rebuild = 0;
  // Counts the openings of the replace view, so a confirm's late hide leaves a newer one alone.
  int _replaceOpened = 0;
  bool _swapping = false;
  // A reveal scroll is the menu's own: it does not collapse the card it reveals.
  bool _revealing = false;
  engine::TweenHandle _reveal;
  engine::TweenHandle _noticeHide;
};

}  // namespace MainMenuUI
