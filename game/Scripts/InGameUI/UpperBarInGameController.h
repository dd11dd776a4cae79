#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace InGameUI {

// The battle HUD's upper bar: the coins and the gem awards of this battle.
class UpperBarInGameController : public engine::Component {
 public:
  const char* typeName() const override { return "UpperBarInGameController"; }

  engine::Text* currentCoinsText = nullptr;
  engine::Text* CurrentGemsText = nullptr;

  void Update() override;
};

}  // namespace InGameUI
