#pragma once

#include "engine/core/Component.h"

namespace Gameplay {

// A one-shot hit effect made where a blow lands: it removes its object
// timeToDestroy seconds of game time after its first frame.
class HitEffectParticleController : public engine::Component {
 public:
  const char* typeName() const override { return "HitEffectParticleController"; }

  float timeToDestroy = 1;

  void Start() override;
};

}  // namespace Gameplay
