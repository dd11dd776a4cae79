/*
 * Turns pointer positions and key steps into a slider value: player input passes the interactable
 * test, is snapped to the step grid, and raises onValueChanged only when the stored value changes.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Snap(float value) const {
  value = std::clamp(value, 0.0f, 1.0f);
  if (steps <= 0) return value;
  // With 10 steps, 0.26 becomes 2.6, rounds to 3 and gives 0.3.
  return std::round(value * static_cast<float>(steps)) / static_cast<float>(steps);
}

void Slider::SetValue(float value) { value_ = Snap(value); }

void Slider::Choose(float value) {
  const float snapped = Snap(value);
  // Compared after snapping, so a drag that stays within one step raises nothing.
  if (snapped == value_) return;
  value_ = snapped;
  onValueChanged.Invoke(value_);
}

void Slider::Step(int direction) {
  if (!IsInteractable()) return;
  const float step = steps > 0 ? 1.0f / static_cast<float>(steps) : 0.1f;
  Choose(value_ + step * static_cast<float>(direction));
}

void Slider::ChooseAt(float x) {
  const RectTransform* rect = RectTransform::Of(gameObject());
  if (!rect || !IsInteractable()) return;
  const Rect at = rect->worldRect();
  if (at.w <= 0) return;
  // A pointer beyond either end gives a fraction outside 0..1, which Snap clamps.
  Choose((x - at.x) / at.w);
}

void Slider::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  ChooseAt(e.position.x);
}

void Slider::OnBeginDrag(const PointerEvent& e) { ChooseAt(e.position.x); }

void Slider::OnDrag(const PointerEvent& e) { ChooseAt(e.position.x); }

}  // namespace engine
