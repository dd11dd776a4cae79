#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// The rectangle of a UI object, added beside its Transform. Canvas space is
// y-down like the screen: (0,0) is the top-left corner, x grows right, y down.
//  - anchorMin / anchorMax: fractions of the parent rect, (0,0) = the parent's
//    top-left, (1,1) = its bottom-right. Equal anchors pin a point; different
//    ones stretch the rect with the parent.
//  - pivot: the point of this rect (same 0..1, top-left origin) that
//    anchoredPosition places and that local scale scales about.
//  - anchoredPosition: the pivot's offset from the anchor reference point, pixels, y down.
//  - sizeDelta: the size minus the span between the anchors.
// The object's Transform local position is added to the pivot's place and its
// local x/y scale scales the rect and everything below it (a pressed button's
// face). Rotation is not applied to rects (raycasts and layouts ignore it).
// The parent rect is the nearest parent with a RectTransform; an object with a
// Canvas, or without a parent rect, sits on the whole 1080×1920 canvas.
// A new RectTransform is a 100×100 rect centred in its parent.
class RectTransform : public Component {
 public:
  const char* typeName() const override { return "RectTransform"; }

  // Where this rect lies on the canvas: top-left corner (before scale) and
  // canvas pixels per local unit, plus the local size.
  struct Frame {
    Vector2 origin{};
    Vector2 scale{1, 1};
    Vector2 size{};
  };

  static RectTransform* Of(const GameObject& object);

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
  void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
  void SetAnchors(Vector2 min, Vector2 max) { anchorMin_ = min; anchorMax_ = max; }
  void SetPivot(Vector2 v) { pivot_ = v; }
  void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
  void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }

  // Local size with the pivot at (0,0): x = -pivot.x * w, y = -pivot.y * h.
  Rect rect() const;
  // Canvas pixels, scale included (a negative scale still gives a positive size).
  Rect worldRect() const;
  Frame frame() const;
  // Canvas pixels per local unit (the scales of this object and its parents).
  Vector2 worldScale() const { return frame().scale; }

  // Sets the size keeping the anchors: sizeDelta = size - anchor span.
  void SetSize(Vector2 size);
  // Pins the rect at (x, y) of the parent's top-left with size (w, h); the pivot is kept.
  void SetRect(float x, float y, float w, float h);
  // Fills the parent rect.
  void Stretch();

  // The pivot's place on the canvas; setting it moves anchoredPosition.
  Vector2 canvasPosition() const;
  void SetCanvasPosition(Vector2 canvasPoint);

  // The parent's rect, or null when this object sits on the canvas itself.
  RectTransform* parentRect() const;
  bool isCanvasRoot() const;

  // The frame of the whole canvas (the root of every UI tree).
  static Frame CanvasFrame();
  static Rect ToRect(const Frame& f);

 private:
  Frame FrameIn(const Frame& parent) const;
  Vector2 PivotInParent(const Frame& parent) const;
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
