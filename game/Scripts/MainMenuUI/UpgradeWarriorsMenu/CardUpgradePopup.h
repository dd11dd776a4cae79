#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Scripts/GameManager/WarriorData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenHandle.h"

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

// Plays one level-up: the card's bar drains while its count runs down, the
// level-up happens when the drain ends, then the new level shows and every
// stat that grew turns green with a "+N" that counts into its number. The
// info popup creates it from its template; its own animation calls the steps
// after Show, and it destroys itself when closed. The close control shows
// only once the drain has completed, and the back key completes a running
// drain before closing, so the level-up happens exactly once either way.
class CardUpgradePopup : public engine::Component {
 public:
  enum class Step { Shown, Draining, Drained, LevelShown, Counting };

  const char* typeName() const override { return "CardUpgradePopup"; }

  // --- Set on the template ---
  engine::Animator* rootAnimator = nullptr;  // calls the steps; bool "isDrained" ends its drain loop
  engine::Animator* mainAnimator = nullptr;  // the card's burst when the level shows (trigger "levelUp")
  engine::Text* CardNameText = nullptr;
  engine::Text* CardLevelStatusText = nullptr;
  engine::Text* CardTierText = nullptr;
  engine::Text* CardLevelText = nullptr;
  engine::Image* CardLevelFillerImage = nullptr;
  engine::Image* CardIconImage = nullptr;
  engine::Image* CardBackgroundImage = nullptr;
  engine::Image* AttackImage = nullptr;
  engine::Text* AttackTitleText = nullptr;
  std::vector<engine::SpritePtr> Backgrounds;  // by tier number
  engine::GameObject* AttackParent = nullptr;
  engine::GameObject* HealthParent = nullptr;
  engine::GameObject* AttackSpeedParent = nullptr;
  engine::GameObject* SpeedParent = nullptr;
  engine::GameObject* RangeParent = nullptr;
  engine::GameObject* AreaDamageParent = nullptr;
  engine::SpritePtr GreenBackgroundStat;
  engine::Color FullGreenColor{0.6f, 0.95f, 0.34f, 1};
  engine::Color ArrowEmptyBarColor{0.22f, 0.86f, 1, 1};
  engine::Image* ArrowLevelBar = nullptr;
  engine::HapticPreset LevelUpHaptic = engine::HapticPreset::Success;
  float ReverseFillDuration = 1.2f;
  // The close control ("CloseUpgradePopupButton"), offered once the drain has completed.
  engine::GameObject* CloseControl = nullptr;

  CardUpgradePopup();
  void Update() override;

  void Show(const std::string& warriorId, std::function<void()> onUpgrade, std::function<void()> onClose);
  void StartFillerReverse();
  void DoLevelUp();
  void AnimateUpgrades();
  void SetAreaDamage();
  void OnClose();

  Step step() const { return _step; }
  const std::string& warriorId() const { return _warriorId; }
  const GameManager::WarriorData& warriorData() const { return _warriorData; }

 private:
  void SetStat(engine::GameObject* parent, int value);
  void SetStatUpgrade(engine::GameObject* parent, int value, int upgradeValue);
  void AnimateUpgrade(engine::GameObject* parent, int value, int upgradeValue);
  void FinishDrain();
  void ReadRecord();
  int ShownAttack(const GameManager::WarriorData& data) const;

  GameManager::WarriorData _warriorData;
  GameManager::GameManagerController* _gameManager = nullptr;
  std::function<void()> _upgradeAction;
  std::function<void()> _onClose;
  std::string _warriorId;
  int _initialHealth = 0;
  int _initialAttack = 0;
  int _initialAttackSpeed = 0;
  int _initialSpeed = 0;
  int _initialRange = 0;
  int _initialAreaDamage = 0;

  Step _step = Step::Shown;
  bool _closed = false;
  int _shownCards = 0;
  engine::TweenHandle _fillTween, _countTween;
};

}  // namespace MainMenuUI
