/*
 * Turns anchors, pivot, offset and size into canvas pixels by walking up the chain of parent
 * rects. Nothing is cached: frame() recurses up to the canvas and FrameIn composes origin, scale
 * and size on the way back down, so a changed parent shows at the next read. SetSize and
 * SetCanvasPosition run the same maths backwards, using the parent's frame at the time of the
 * call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

RectTransform* RectTransform::Of(const GameObject& object) { return object.GetComponent<RectTransform>(); }

RectTransform::Frame RectTransform::CanvasFrame() {
  return {{0, 0}, {1, 1}, {static_cast<float>(Renderer::kLogicalWidth), static_cast<float>(Renderer::kLogicalHeight)}};
}

Rect RectTransform::ToRect(const Frame& f) {
  Rect r{f.origin.x, f.origin.y, f.size.x * f.scale.x, f.size.y * f.scale.y};
  // A mirrored width runs left of the origin, so the corner moves: x 300, w -100 becomes x 200, w
  // 100.
  if (r.w < 0) { r.x += r.w; r.w = -r.w; }
  if (r.h < 0) { r.y += r.h; r.h = -r.h; }
  return r;
}

bool RectTransform::isCanvasRoot() const { return gameObject().GetComponent<Canvas>() != nullptr; }

RectTransform* RectTransform::parentRect() const {
  if (isCanvasRoot()) return nullptr;
  // Parents without a RectTransform are skipped, so their own position and scale do not reach the
  // rects below.
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    if (RectTransform* r = Of(t->gameObject())) return r;
  }
  return nullptr;
}

Vector2 RectTransform::PivotInParent(const Frame& parent) const {
  const Vector2 a0 = Mul(parent.size, anchorMin_);
  const Vector2 a1 = Mul(parent.size, anchorMax_);
  const Vector3 offset = transform().localPosition();
  // In the parent's local units, before its scale: parent width 1000, anchors 0.25 and 0.75, pivot
  // 0.5 give 250 + 500 * 0.5 = 500, plus the offsets.
  return a0 + Mul(a1 - a0, pivot_) + anchoredPosition_ + Vector2{offset.x, offset.y};
}

RectTransform::Frame RectTransform::FrameIn(const Frame& parent) const {
  if (isCanvasRoot()) return CanvasFrame();
  const Vector2 span = Mul(parent.size, anchorMax_ - anchorMin_);
  const Vector2 size = span + sizeDelta_;
  const Vector3 s3 = transform().localScale();
  const Vector2 s{s3.x, s3.y};
  // Scaling leaves the pivot in place: width 100, pivot 0.5, scale 2 puts the left edge 100 left
  // of it. The returned size stays unscaled, since children anchor to local units.
  const Vector2 topLeft = PivotInParent(parent) - Mul(Mul(pivot_, size), s);
  return {parent.origin + Mul(parent.scale, topLeft), Mul(parent.scale, s), size};
}

RectTransform::Frame RectTransform::frame() const {
  if (isCanvasRoot()) return CanvasFrame();
  const RectTransform* p = parentRect();
  return FrameIn(p ? p->frame() : CanvasFrame());
}

Rect RectTransform::rect() const {
  const Vector2 size = frame().size;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::worldRect() const { return ToRect(frame()); }

void RectTransform::SetSize(Vector2 size) {
  const RectTransform* p = parentRect();
  const Vector2 parentSize = p ? p->frame().size : CanvasFrame().size;
  sizeDelta_ = size - Mul(parentSize, anchorMax_ - anchorMin_);
}

void RectTransform::SetRect(float x, float y, float w, float h) {
  anchorMin_ = anchorMax_ = {0, 0};
  sizeDelta_ = {w, h};
  // The pivot's share is added because anchoredPosition places the pivot, not the corner: x 10, w
  // 200, pivot 0.5 gives 110.
  anchoredPosition_ = {x + pivot_.x * w, y + pivot_.y * h};
}

void RectTransform::Stretch() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  anchoredPosition_ = {0, 0};
}

Vector2 RectTransform::canvasPosition() const {
  if (isCanvasRoot()) {
    const Frame f = CanvasFrame();
    return Mul(f.size, pivot_);
  }
  const RectTransform* p = parentRect();
  const Frame parent = p ? p->frame() : CanvasFrame();
  return parent.origin + Mul(parent.scale, PivotInParent(parent));
}

void RectTransform::SetCanvasPosition(Vector2 canvasPoint) {
  if (isCanvasRoot()) return;
  const RectTransform* p = parentRect();
  const Frame parent = p ? p->frame() : CanvasFrame();
  // A parent scaled to zero has no inverse, so that axis maps to 0.
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  const Vector2 wanted{div(canvasPoint.x - parent.origin.x, parent.scale.x),
                       div(canvasPoint.y - parent.origin.y, parent.scale.y)};
  // Only the difference is added, which leaves the anchors and the Transform's local position
  // untouched.
  anchoredPosition_ = anchoredPosition_ + (wanted - PivotInParent(parent));
}

}  // namespace engine
