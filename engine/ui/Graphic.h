#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Renderer;
class RectTransform;

// Something a canvas draws in its object's rect: the base of Image and Text.
// The canvas renderer calls Draw with the alpha of the CanvasGroups above it;
// the event system hit-tests graphics that are raycast targets, so an
// invisible graphic (colour alpha 0) still catches touches.
class Graphic : public Component {
 public:
  const char* typeName() const override { return "Graphic"; }

  Color color = Color::white();
  bool raycastTarget = true;
  // Drawn with the grey-scale look (locked and unaffordable controls).
  bool greyscale = false;
  // Multiplied into the colour by the control that owns this graphic (pressed
  // and disabled looks), so that game code can keep setting `color` freely.
  Color stateTint = Color::white();

  RectTransform* rectTransform() const;
  Rect worldRect() const;

  // groupAlpha: the product of the CanvasGroup alphas above.
  virtual void Draw(Renderer& renderer, float groupAlpha) {}
  // Readies what Draw will need (text layout and glyphs) while the graphic is
  // not shown, so its first shown frame does not do it; nothing by default.
  virtual void Prepare(Renderer& renderer) const {}
  // Whether the canvas point is on this graphic; its rect unless overridden.
  virtual bool HitTest(Vector2 canvasPoint) const;

  // color × stateTint with the group alpha applied, and grey when greyscale is set.
  Color DrawColor(float groupAlpha) const;
  // The same colour reduced to its luminance.
  static Color ToGrey(Color c);

 private:
  mutable Handle<RectTransform> rect_;
};

}  // namespace engine
