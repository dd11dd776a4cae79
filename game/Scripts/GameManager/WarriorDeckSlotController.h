#pragma once

#include <string>
#include <vector>

#include "Scripts/GameManager/GameTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace GameManager {

// One deck slot of the battle HUD. A summon puts a warrior card on it (one to
// three copies of one warrior); while it holds a card it produces that many
// warriors every spawn time. The player sells it back for food or, with three
// Common or Rare copies, merges it into a summon of the next tier.
// The references are set by the HUD builder; every one may be null.
class WarriorDeckSlotController : public engine::Component {
 public:
  const char* typeName() const override { return "WarriorDeckSlotController"; }

  engine::GameObject* warriorActiveHolder = nullptr;
  engine::GameObject* warriorInactiveHolder = nullptr;
  engine::Image* warriorImage_1 = nullptr;
  engine::Image* warriorImage_2 = nullptr;
  engine::Image* warriorImage_3 = nullptr;
  engine::GameObject* mergeActiveButton = nullptr;
  engine::GameObject* mergeInactiveButton = nullptr;
  engine::GameObject* SellButtonObject = nullptr;
  engine::Image* spawnCooldownFillBar = nullptr;
  engine::Text* warriorsSellPriceText = nullptr;
  engine::GameObject* SellEffect = nullptr;
  engine::Text* SellEffectText = nullptr;
  engine::HapticPreset MergeHaptic = engine::HapticPreset::Success;
  // Our HUD's copy counter over the card ("x2"); may be null.
  engine::Text* warriorsCountText = nullptr;
  // Our HUD's burst over the slot when its three copies merge; it plays its
  // animation each time it is switched on and hides itself. May be null.
  engine::GameObject* MergeEffect = nullptr;
  // Our HUD's card frame, drawn with the sprite of the card's tier (Common,
  // Rare, Epic in that order); either may be missing.
  engine::Image* CardFrameImage = nullptr;
  // The tier's shape and letter on the card (TierMarks).
  engine::Text* tierMarkText = nullptr;
  std::vector<engine::SpritePtr> CardFrameSprites;

  // The warrior on the slot, empty while the slot is empty; count and tier
  // keep their last values when it is emptied.
  std::string warriorID;
  int warriorsCount = 0;
  WarriorTier tierOfWarrior = WarriorTier::Common;

  bool isEmpty() const { return warriorID.empty(); }

  // Called by the summon with count 1 on an empty slot or the old count + 1.
  // The first copy starts production; later copies join the running cooldown.
  void SetWarriorCard(const std::string& _warriorID, int _warriorsCount);
  // Empties the slot and stops its production (sale, merge, battle start and end).
  void ClearCard();
  // The sell button: the slot's price in food, the "+price" effect, then empty.
  void SellWarriors();
  // The merge button: only with three copies of a Common or Rare warrior.
  void MergeWarriors();
  // warriorsCount × tier factor (Common 1, Rare 3, Epic 6) × "SellWarriorForFood".
  int calculateWarriorSellFood() const;
  // The production routine: fills the cooldown bar over the warrior's
  // "SpawnTime", then creates warriorsCount warriors and starts again. Holds
  // (checking every 0.1 s) while the game is paused.
  engine::Routine SpawnCooldown();

  static constexpr float kPausedCheckSeconds = 0.1f;
  // How long the "+food" of a sale stays on screen.
  static constexpr float kSellEffectSeconds = 1.0f;

 private:
  // The one running production, stopped when the card leaves.
  engine::RoutineId _spawnRoutine;
  engine::TweenHandle _sellEffectHide;
};

}  // namespace GameManager
