#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite stretched over the rect, tinted by color. Without a sprite it is a
// flat rectangle of its colour. A Filled image shows fillAmount (0..1) of the
// picture from the fill method's origin side (cooldown bars, timers).
class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };

  const char* typeName() const override { return "Image"; }

  SpritePtr sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;  // clamped to 0..1 when drawn
  // Keeps the sprite's width to height ratio, centred in the rect.
  bool preserveAspect = false;

  void Draw(Renderer& renderer, float groupAlpha) override;
  // Where the picture lands inside the rect (preserveAspect applied).
  Rect DrawRect() const;
};

}  // namespace engine
