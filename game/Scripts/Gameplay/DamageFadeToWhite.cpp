#include "Scripts/Gameplay/DamageFadeToWhite.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace Gameplay {

namespace {
// Where the fade starts once the hit frame has shown the overlay at full strength.
constexpr float kFadeStartAlpha = 0.8f;
}  // namespace

void DamageFadeToWhite::SetAlpha(float alpha) {
  for (const auto& handle : spriteRenderers) {
    if (engine::SpriteRenderer* sprite = handle.get()) sprite->color.a = alpha;
  }
}

void DamageFadeToWhite::ResetSprites() { SetAlpha(1); }

void DamageFadeToWhite::StartFading() {
  ResetSprites();
  startTime = engine::Time::time();
  isFading = true;
}

void DamageFadeToWhite::StopFading() { isFading = false; }

void DamageFadeToWhite::Update() {
  if (!isFading) return;
  const double elapsed = engine::Time::time() - startTime;
  // A zero-length flash ends at its first frame.
  const float progress =
      fadeDuration > 0 ? std::clamp(static_cast<float>(elapsed / fadeDuration), 0.0f, 1.0f) : 1.0f;
  SetAlpha(kFadeStartAlpha * (1 - progress));
  if (elapsed >= fadeDuration) isFading = false;
}

}  // namespace Gameplay
