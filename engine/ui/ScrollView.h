#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class RectTransform;

// A scrollable window onto a content rect larger than its viewport. Dragging
// anywhere over it (children included) moves the content with the pointer;
// the wheel moves it by scrollSensitivity pixels a step; after a drag the
// content glides on and slows down when inertia is on. The content always
// stays within the viewport's edges (no elastic overscroll).
//
// Normalised position, per axis 0..1: horizontal 0 = left edge of the content
// shown, 1 = right edge; vertical 1 = top of the content shown, 0 = bottom.
// Content that fits the viewport reads horizontal 0 and vertical 1.
// onValueChanged is raised whenever the normalised position changes: by a
// drag, the wheel, inertia, a setter, or the content changing size.
class ScrollView : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  const char* typeName() const override { return "ScrollView"; }

  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  // Fraction of the glide speed left after one second.
  float decelerationRate = 0.135f;
  // Canvas pixels per wheel step.
  float scrollSensitivity = 60;

  Event<Vector2> onValueChanged;

  RectTransform* content() const;
  void SetContent(RectTransform* content);
  // The clipping window; this object's own rect unless set. Setting one gives it a RectMask.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* viewport);

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  // Sets the scrolling axis (vertical when it scrolls vertically, else horizontal).
  void SetNormalizedPosition(float position);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetVerticalNormalizedPosition(float v);
  void SetHorizontalNormalizedPosition(float h);

  bool isDragging() const { return dragging_; }
  Vector2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }

  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnScroll(const PointerEvent& e) override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // How far the content reaches beyond the viewport (≥ 0) and how far it is
  // scrolled from its top-left alignment, both in canvas pixels.
  struct Extent {
    Vector2 hidden, offset;
  };
  Extent Measure() const;
  // Moves the content by a canvas-pixel delta, keeps it inside, and reports
  // which axes hit an edge.
  void MoveContent(Vector2 delta, bool* hitX = nullptr, bool* hitY = nullptr);
  void Clamp(bool* hitX = nullptr, bool* hitY = nullptr);
  // The position before a change, so that the first change is reported too.
  void Baseline();
  // Raises onValueChanged when the position moved since the last notice (the
  // very first reading in LateUpdate only sets the baseline).
  void NotifyIfChanged();

  Handle<RectTransform> content_;
  Handle<RectTransform> viewport_;
  bool dragging_ = false;
  Vector2 dragStartPointer_{};
  Vector2 dragStartContent_{};
  Vector2 velocity_{};
  Vector2 lastContentPosition_{};
  std::optional<Vector2> lastReported_;
};

}  // namespace engine
