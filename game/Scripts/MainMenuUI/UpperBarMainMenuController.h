#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace MainMenuUI {

// The main menu's upper bar: the player's coins and gems, abbreviated,
// redrawn every frame once the game manager has loaded its data.
class UpperBarMainMenuController : public engine::Component {
 public:
  const char* typeName() const override { return "UpperBarMainMenuController"; }

  engine::Text* currentCoinsText = nullptr;
  engine::Text* CurrentGemsText = nullptr;

  void Update() override;
};

}  // namespace MainMenuUI
