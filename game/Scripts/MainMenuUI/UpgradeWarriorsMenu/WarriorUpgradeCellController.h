#pragma once

#include <climits>
#include <functional>
#include <optional>
#include <string>

#include "Scripts/GameManager/GameTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class SortingOverride;
class Text;
}  // namespace engine

namespace MainMenuUI {

class UpgradeWarriorsMenuController;

// One card of the warriors menu: a deck slot, a collection card or a card of
// the replace view. The menu makes it from the cell template and fills it
// once (SetWarriorData or SetEmptyState); taps expand it to the face with the
// use, remove, upgrade and info buttons. It also carries out the level-up,
// which the card upgrade popup calls through the menu's onUpgrade action.
class WarriorUpgradeCellController : public engine::Component {
 public:
  // Which of the faces of the template shows (for the state dump and tests).
  enum class Face { Normal, Locked, Expanded, Empty, Invisible };

  const char* typeName() const override { return "WarriorUpgradeCellController"; }

  // --- Set on the template ---
  engine::Image* warriorImage = nullptr;
  engine::Image* warriorExtImage = nullptr;
  engine::Image* warriorTierBackgroundImage = nullptr;
  // The tier's shape and letter on the card's face (TierMarks).
  engine::Text* TierMarkText = nullptr;
  engine::Image* warriorTierBackgroundExtImage = nullptr;
  engine::Image* warriorTierBackgroundEmptyImage = nullptr;
  engine::SpritePtr CommonTierBackgroundSprite, RareTierBackgroundSprite, EpicTierBackgroundSprite;
  engine::SpritePtr CommonTierBackgroundExtSprite, RareTierBackgroundExtSprite, EpicTierBackgroundExtSprite;
  engine::Text* WarriorLevelText = nullptr;
  engine::Text* WarriorLevelExtText = nullptr;
  engine::Text* UpgradeCoinsPriceText = nullptr;
  engine::Text* UpgradeCardsPriceText = nullptr;
  engine::Text* UpgradeCardsPriceExtText = nullptr;
  engine::Text* EmptyCardMainText = nullptr;
  engine::GameObject* EmptyCardParent = nullptr;
  engine::GameObject* NonEmptyParent = nullptr;
  engine::GameObject* LockedParent = nullptr;
  engine::GameObject* UnlockedStatsParent = nullptr;
  engine::GameObject* NewLabelParent = nullptr;
  engine::GameObject* CardClickedParent = nullptr;
  engine::GameObject* NormalBackground = nullptr;
  engine::GameObject* UpgradeButtonParent = nullptr;
  engine::GameObject* UseButtonParent = nullptr;
  engine::GameObject* RemoveButtonParent = nullptr;
  engine::GameObject* InfoButtonParent = nullptr;
  engine::GameObject* ExpandClickArea = nullptr;
  engine::Animator* shakeAnimator = nullptr;  // bool parameter "isShaking"
  engine::GameObject* VisibleHolder = nullptr;
  engine::GameObject* InvisibleHolder = nullptr;
  engine::GameObject* EmptySlotParent = nullptr;
  engine::Image* LevelUpArrow = nullptr;
  engine::Image* LevelUpExtArrow = nullptr;
  engine::Image* LevelUpBarFill = nullptr;
  engine::Image* LevelUpExtBarFill = nullptr;

  // --- Run-time state ---
  int warriorCurrentLevel = 1;
  int warriorUpgradeCoinsCost = INT_MAX;
  int warriorUpgradeCardsCost = INT_MAX;

  const std::optional<std::string>& WarriorId() const { return _warriorId; }
  GameManager::WarriorTier tier() const { return _tierOfWarrior; }
  GameManager::WarriorCardStatus cardStatus() const { return _warriorCardStatus; }
  int warriorCards() const { return _warriorCards; }
  bool replaceMode() const { return _replaceMode; }
  bool allowReplace() const { return _allowReplace; }
  Face face() const;

  void SetWarriorData(const std::string& warriorId);
  void SetEmptyState(GameManager::WarriorTier warriorTier);
  void SetNormalState();
  void SetReplaceState(bool allowReplace);
  void SetInvisibleMode(bool emptySlot);
  void SetCanvasOnTop();
  void UnExpand();

  // Bound to the template's controls; the tutorial calls the first and the fourth too.
  void OnClickToExpand();
  void OnUseClicked();
  void OnRemoveClicked();
  void OnUpgradeClicked();
  void OnInfoClicked();

 private:
  void SetLockedState();
  void SetExpandedState();
  void TakeReferences();
  engine::SpritePtr TierBackground(GameManager::WarriorTier tier, bool extended) const;
  engine::Vector3 WorldPosition() const;
  std::function<void()> UpgradeAction();
  void DoUpgrade();

  int _warriorCards = 0;
  std::optional<std::string> _warriorId;
  GameManager::WarriorTier _tierOfWarrior = GameManager::WarriorTier::Common;
  GameManager::WarriorCardStatus _warriorCardStatus = GameManager::WarriorCardStatus::PlayerDeck;
  UpgradeWarriorsMenuController* _upgradeWarriorsMenuController = nullptr;
  engine::SortingOverride* _selfCanvas = nullptr;
  bool _replaceMode = false;
  bool _allowReplace = false;
};

}  // namespace MainMenuUI
