#include "Scripts/Gameplay/DamageFadeToWhite.h"

#include <algorithm>

#include "Scripts/Utilities/AccessibilitySettings.h"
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
  // With reduced motion no flash is quicker than 0.3 s.
  const float duration = Utilities::AccessibilitySettings::FadeSeconds(fadeDuration);
  // A zero-length flash ends at its first frame.
  const float progress = duration > 0 ? std::clamp(static_cast<float>(elapsed / duration), 0.0f, 1.0f) : 1.0f;
  SetAlpha(kFadeStartAlpha * (1 - progress));
  if (elapsed >= duration) isFading = false;
}

}  // namespace Gameplay
