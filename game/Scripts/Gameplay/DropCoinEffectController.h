#pragma once

#include "engine/core/Component.h"

namespace Gameplay {

// The little hop of a coin or food icon dropped by a killed enemy: on its
// first frame it jumps sideways by a random amount and, half a second after
// landing, removes itself.
class DropCoinEffectController : public engine::Component {
 public:
  const char* typeName() const override { return "DropCoinEffectController"; }

  float dropDuration = 1;
  float randomXRange = 1;
  float jumpPower = 2;
  int numJumps = 1;
  // Kept for the authored templates; the drop does not use them.
  float waitTime = 3;
  float moveToCornerDuration = 1;

  void Start() override;
  void DropCoin();
};

}  // namespace Gameplay
