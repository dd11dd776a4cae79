#pragma once

#include "engine/core/Component.h"

namespace Gameplay {

// Hides its object at the end of an animation: the animation's event calls
// the operation "deactivateMe".
class DeactivateSelfObject : public engine::Component {
 public:
  DeactivateSelfObject();
  const char* typeName() const override { return "DeactivateSelfObject"; }

  void deactivateMe();
};

}  // namespace Gameplay
