/*
 * Plays the drop once: the start event picks a random landing point, a jump tween carries the
 * object there, and its completion schedules the removal.
 */
#include "Scripts/Gameplay/DropCoinEffectController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace Gameplay {

namespace {
constexpr float kDestroyDelayAfterLanding = 0.5f;
}

void DropCoinEffectController::Start() { DropCoin(); }

void DropCoinEffectController::DropCoin() {
  const engine::Vector3 from = transform().position();
  const float sideways = engine::Random::Range(-randomXRange, randomXRange);
  // Only x changes, so the hop ends at its starting height: from x = 3 with randomXRange 1 it
  // lands between 2 and 4.
  const engine::Vector3 landing{from.x + sideways, from.y, from.z};
  // The tween dies with this object, so the completion never outlives it.
  engine::Tween::Jump(&transform(), landing, jumpPower, numJumps, dropDuration)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([this] { scene().Destroy(&gameObject(), kDestroyDelayAfterLanding); });
}

}  // namespace Gameplay
