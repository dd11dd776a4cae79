#pragma once

#include <optional>

#include "Scripts/GameManager/GameTypes.h"
#include "engine/core/Component.h"

namespace MainMenuUI {

class OddsPopup;

// The "?" of a chest popup: it opens what a chest of that type can give, each
// prize's chance and range, and for a running chest the rule of its gem price.
// The popup it sits on says which chest: a slot (start and running chests) or
// a type with, when they were set in advance, its fixed prizes (an opened chest).
class ChestOddsButton : public engine::Component {
 public:
  const char* typeName() const override { return "ChestOddsButton"; }

  // --- Set by the builder ---------------------------------------------------
  OddsPopup* popup = nullptr;

  // --- Set by the popup the button sits on ------------------------------------------
  void ForSlot(int slotIndex);
  void ForOpenedChest(GameManager::ChestType type, std::optional<GameManager::RewardList> fixedPrizes);

  // The button's tap.
  void ShowOdds();

 private:
  int _slotIndex = -1;
  GameManager::ChestType _type = GameManager::ChestType::Common;
  std::optional<GameManager::RewardList> _fixedPrizes;
};

}  // namespace MainMenuUI
