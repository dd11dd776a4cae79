/*
 * Builds one TextStyle from the label's fields for both drawing and measuring, so the two agree on
 * font, weight and wrapping.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

TextStyle Text::Style(float groupAlpha, float scale) const {
  TextStyle s;
  s.fontSize = fontSize * scale;
  s.bold = bold;
  s.color = DrawColor(groupAlpha);
  s.hAlign = ToHAlign(alignment);
  s.vAlign = ToVAlign(alignment);
  s.wrap = wrap;
  s.font = font;
  Color o = outline;
  o.a *= groupAlpha;
  s.outline = greyscale ? ToGrey(o) : o;
  return s;
}

void Text::Draw(Renderer& renderer, float groupAlpha) {
  if (text_.empty()) return;
  // Only the vertical scale sizes the font, and a mirrored label keeps a positive size.
  const TextStyle style = Style(groupAlpha, std::fabs(rectTransform() ? rectTransform()->worldScale().y : 1.0f));
  if (style.color.a <= 0 || style.fontSize <= 0) return;
  renderer.DrawText(text_, worldRect(), style);
}

Vector2 Text::PreferredSize() const {
  Renderer* r = Renderer::current();
  if (!r || text_.empty()) return {0, 0};
  const RectTransform* rt = rectTransform();
  // rect() is unscaled, which matches the scale of 1 passed to Style.
  const float width = wrap && rt ? rt->rect().w : 0;
  return r->MeasureText(text_, Style(1, 1), width);
}

}  // namespace engine
