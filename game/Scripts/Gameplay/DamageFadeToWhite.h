#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace Gameplay {

// The white flash of a hit unit, on a child of the unit: white overlay sprites
// shown fully opaque at the hit, then from 0.8 opacity fading linearly to
// nothing over fadeDuration seconds of game time (so it stands still while
// game time does). A new hit restarts it.
class DamageFadeToWhite : public engine::Component {
 public:
  const char* typeName() const override { return "DamageFadeToWhite"; }

  // Seconds of game time one flash lasts.
  float fadeDuration = 0.2f;
  // The overlay sprites, set on the template. Empty entries (never set, or
  // destroyed since) are skipped.
  std::vector<engine::Handle<engine::SpriteRenderer>> spriteRenderers;

  // Called by the unit on every hit that does not kill it.
  void StartFading();
  // Freezes the flash where it stands; the overlays keep their opacity.
  void StopFading();
  // Every overlay fully opaque, keeping its own red, green and blue.
  void ResetSprites();

  bool fading() const { return isFading; }

  void Update() override;

 private:
  void SetAlpha(float alpha);

  bool isFading = false;
  double startTime = 0;  // game time the running flash began
};

}  // namespace Gameplay
