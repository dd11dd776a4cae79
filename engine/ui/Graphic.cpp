/*
 * Supplies a graphic's rect, hit test and final colour; the RectTransform is looked up when first
 * needed and kept in a handle, and an object without one counts as covering the whole canvas
 * frame.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  RectTransform* r = rect_.get();
  if (!r) {
    r = RectTransform::Of(gameObject());
    rect_ = r;
  }
  return r;
}

Rect Graphic::worldRect() const {
  if (const RectTransform* r = rectTransform()) return r->worldRect();
  return RectTransform::ToRect(RectTransform::CanvasFrame());
}

bool Graphic::HitTest(Vector2 canvasPoint) const { return worldRect().Contains(canvasPoint); }

Color Graphic::ToGrey(Color c) {
  // The weights add up to 1, so white stays white and pure green becomes a grey of 0.587.
  const float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return {y, y, y, c.a};
}

Color Graphic::DrawColor(float groupAlpha) const {
  Color c = color * stateTint;
  c.a *= groupAlpha;
  return greyscale ? ToGrey(c) : c;
}

}  // namespace engine
