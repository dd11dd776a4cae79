/*
 * Scrolls by moving the content rect in canvas pixels against the viewport. Drags, wheel steps,
 * setters and the glide each shift the content, clamp it to the edges and then let NotifyIfChanged
 * compare the result with lastReported_. Baseline has to run before such a change, or the first
 * one would only be recorded and not reported. During a drag LateUpdate samples the content's
 * speed, and after the release it spends that speed as the glide.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollView::content() const { return content_.get(); }
void ScrollView::SetContent(RectTransform* content) { content_ = content; }

RectTransform* ScrollView::viewport() const {
  if (RectTransform* v = viewport_.get()) return v;
  return RectTransform::Of(gameObject());
}

void ScrollView::SetViewport(RectTransform* viewport) {
  viewport_ = viewport;
  if (viewport && !viewport->gameObject().GetComponent<RectMask>()) viewport->gameObject().AddComponent<RectMask>();
}

ScrollView::Extent ScrollView::Measure() const {
  const RectTransform* c = content();
  const RectTransform* v = viewport();
  // The zero extent makes the normalised position read (0, 1).
  if (!c || !v) return {};
  const Rect cr = c->worldRect();
  const Rect vr = v->worldRect();
  // A content 1000 high at y -200 in a viewport 600 high at y 0 has 400 hidden and offset 200, so
  // the vertical position is 1 - 200 / 400 = 0.5.
  return {{std::max(0.0f, cr.w - vr.w), std::max(0.0f, cr.h - vr.h)}, {vr.x - cr.x, vr.y - cr.y}};
}

Vector2 ScrollView::normalizedPosition() const {
  const Extent e = Measure();
  const float x = e.hidden.x > 0 ? Mathf::Clamp01(e.offset.x / e.hidden.x) : 0.0f;
  const float y = e.hidden.y > 0 ? Mathf::Clamp01(1.0f - e.offset.y / e.hidden.y) : 1.0f;
  return {x, y};
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
  if (!content()) return;
  Baseline();
  const Extent e = Measure();
  // Vertical is flipped: 0.25 with 400 hidden wants offset 300, so a content at offset 200 moves
  // by -100.
  const Vector2 wantedOffset{Mathf::Clamp01(position.x) * e.hidden.x, (1.0f - Mathf::Clamp01(position.y)) * e.hidden.y};
  // A larger offset means the content sits further up/left.
  MoveContent({e.offset.x - wantedOffset.x, e.offset.y - wantedOffset.y});
  // A glide still running would carry the content away from the position just set.
  velocity_ = {};
  NotifyIfChanged();
}

void ScrollView::SetNormalizedPosition(float position) {
  if (vertical || !horizontal) {
    SetVerticalNormalizedPosition(position);
  } else {
    SetHorizontalNormalizedPosition(position);
  }
}

void ScrollView::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }
void ScrollView::SetHorizontalNormalizedPosition(float h) { SetNormalizedPosition({h, normalizedPosition().y}); }

void ScrollView::Clamp(bool* hitX, bool* hitY) {
  RectTransform* c = content();
  // The flags stay unwritten here, so a caller that reads them must initialise them.
  if (!c) return;
  const Extent e = Measure();
  const Vector2 clamped{Mathf::Clamp(e.offset.x, 0, e.hidden.x), Mathf::Clamp(e.offset.y, 0, e.hidden.y)};
  // An axis that does not scroll is left where the author put it.
  const Vector2 fix{horizontal ? e.offset.x - clamped.x : 0, vertical ? e.offset.y - clamped.y : 0};
  if (hitX) *hitX = fix.x != 0;
  if (hitY) *hitY = fix.y != 0;
  if (fix.x != 0 || fix.y != 0) c->SetCanvasPosition(c->canvasPosition() + fix);
}

void ScrollView::MoveContent(Vector2 delta, bool* hitX, bool* hitY) {
  RectTransform* c = content();
  if (!c) return;
  c->SetCanvasPosition(c->canvasPosition() + delta);
  Clamp(hitX, hitY);
}

void ScrollView::Baseline() {
  if (!lastReported_) lastReported_ = normalizedPosition();
}

void ScrollView::NotifyIfChanged() {
  const Vector2 now = normalizedPosition();
  if (lastReported_ && *lastReported_ == now) return;
  const bool first = !lastReported_;
  // Stored before the handlers run, so one that scrolls again is compared with this position.
  lastReported_ = now;
  if (!first) onValueChanged.Invoke(now);
}

void ScrollView::OnBeginDrag(const PointerEvent& e) {
  RectTransform* c = content();
  if (!c) return;
  Baseline();
  dragging_ = true;
  velocity_ = {};
  dragStartPointer_ = e.position;
  dragStartContent_ = c->canvasPosition();
  // Gives the first speed sample of this drag a fresh starting point.
  lastContentPosition_ = dragStartContent_;
}

void ScrollView::OnDrag(const PointerEvent& e) {
  RectTransform* c = content();
  if (!dragging_ || !c) return;
  Vector2 moved = e.position - dragStartPointer_;
  if (!horizontal) moved.x = 0;
  if (!vertical) moved.y = 0;
  // Placed from the drag's start, not by adding up deltas: a pointer 50 pixels past an edge has to
  // come back those 50 before the content moves again.
  c->SetCanvasPosition(dragStartContent_ + moved);
  Clamp();
  NotifyIfChanged();
}

void ScrollView::OnEndDrag(const PointerEvent& e) { dragging_ = false; }

void ScrollView::OnScroll(const PointerEvent& e) {
  Baseline();
  const float d = e.scrollDelta * scrollSensitivity;
  velocity_ = {};
  MoveContent(vertical ? Vector2{0, d} : horizontal ? Vector2{d, 0} : Vector2{});
  NotifyIfChanged();
}

void ScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollView::LateUpdate() {
  RectTransform* c = content();
  if (!c) return;
  const float dt = Time::unscaledDeltaTime();
  if (dragging_) {
    // Glide speed: the content's recent speed, smoothed over a few frames.
    const Vector2 now = c->canvasPosition();
    if (dt > 0) {
      const Vector2 frameSpeed = (now - lastContentPosition_) / dt;
      // At dt 0.02 the speed moves a fifth of the way to this frame's; from 0.1 s on it is
      // replaced. Holding the pointer still therefore lets the speed fade before the release.
      const float k = Mathf::Clamp01(dt * 10);
      velocity_ = velocity_ + (frameSpeed - velocity_) * k;
    }
    lastContentPosition_ = now;
  } else if (inertia && dt > 0 && (std::fabs(velocity_.x) > 1 || std::fabs(velocity_.y) > 1)) {
    bool hitX = false, hitY = false;
    MoveContent(velocity_ * dt, &hitX, &hitY);
    // The power makes the slowdown independent of the frame rate: with 0.135, two frames of 0.5 s
    // keep about 0.367 each, together 0.135.
    const float keep = std::pow(decelerationRate, dt);
    // An axis that hit an edge stops while the other glides on.
    velocity_ = {hitX ? 0 : velocity_.x * keep, hitY ? 0 : velocity_.y * keep};
  } else {
    velocity_ = {};
    Clamp();  // the content may have shrunk
  }
  NotifyIfChanged();
}

}  // namespace engine
