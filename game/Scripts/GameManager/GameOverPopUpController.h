#pragma once

#include <optional>
#include <vector>

#include "Scripts/GameManager/DrawOdds.h"
#include "Scripts/GameManager/GameTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace GameManager {

class GameManagerController;

// The popup at the end of a battle, won or lost: the battle's coins and gem
// awards and, when a chest is due, the chest it put in a free slot, revealed
// after a short shuffle of chest pictures. Its collect button pays the coins
// out and returns to the main menu. Hidden (its object inactive) until shown.
class GameOverPopUpController : public engine::Component {
 public:
  const char* typeName() const override { return "GameOverPopUpController"; }

  // --- Set by the HUD builder ---------------------------------------------------
  engine::Text* gameplayCoinsText = nullptr;
  engine::Text* GemsText = nullptr;
  // The shuffling picture; its object carries the wobble animation.
  engine::Image* RewardChestImage = nullptr;
  engine::Image* RewardChestFinalImage = nullptr;
  // The revealed chest's tier mark (its badge is a child of the revealed picture).
  engine::Text* RewardChestTierMarkText = nullptr;
  std::vector<engine::SpritePtr> ChestSprites;
  engine::GameObject* ChestShowParent = nullptr;
  engine::GameObject* NoChestParent = nullptr;
  float SpriteRotationDuration = 2.0f;
  float SpriteRotationInterval = 0.25f;
  engine::GameObject* CollectButton = nullptr;
  // Under the chest: the battle's length and the chance of each chest type it gave.
  engine::Text* ChestOddsText = nullptr;
  engine::GameObject* NoWarriorsSummoned = nullptr;
  // The sentence under NoWarriorsSummoned: why this battle brings no chest.
  engine::Text* NoChestReasonText = nullptr;
  static constexpr const char* kNoSummonsText = "No warriors were summoned.\nNo chest this time!";
  static constexpr const char* kTutorialLossText = "Win the battle to earn your first chest!";
  engine::HapticPreset ShuffleCasesHaptic = engine::HapticPreset::Tick;
  engine::HapticPreset EndOfShuffleHaptic = engine::HapticPreset::Success;
  // The title says how the battle ended: "VICTORY!" in the first colour, or
  // "DEFEAT" in the second when the tower has fallen.
  engine::Text* TitleText = nullptr;
  engine::Color VictoryColor = engine::Color::white();
  engine::Color DefeatColor = engine::Color::white();

  // Called by the game manager when the battle is won (true) or the tower has
  // fallen (true when at least one summon ran). A second call while the popup
  // is open does nothing.
  void ShowGameOverPopUp(bool rewardChest);
  // The battle's coins and gems as the game manager counts them now, while the
  // popup shows (a gift at the battle's end arrives after it opened).
  void RefreshEarnings();
  // The collect button.
  void CollectCoinsClicked();
  // finalState shows the revealed chest; otherwise the shuffling picture.
  void SetChestImagesState(bool finalState);
  engine::Routine RotateChestImages(ChestType chestType);

  // The chest the popup is showing, if this battle won one (the automation state reads it).
  const std::optional<ChestType>& shownChest() const { return _shownChest; }
  // The chances the shown chest was drawn with; none for no chest or a chest set in advance.
  const std::optional<ChestTypeOdds>& shownChestOdds() const { return _shownChestOdds; }

 private:
  std::optional<ChestType> _shownChest;
  std::optional<ChestTypeOdds> _shownChestOdds;
  GameManagerController* _gameManagerController = nullptr;
};

}  // namespace GameManager
