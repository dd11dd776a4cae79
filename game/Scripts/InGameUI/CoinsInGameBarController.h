#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace InGameUI {

// Marks the battle HUD's coin counter: effects that fly coins to the bar
// aim at targetUIElement. It has no behaviour of its own.
class CoinsInGameBarController : public engine::Component {
 public:
  const char* typeName() const override { return "CoinsInGameBarController"; }

  engine::Transform* targetUIElement = nullptr;
};

}  // namespace InGameUI
