/*
 * Works out the size and style of a label and hands both to the renderer. Drawing, preparing and
 * measuring all go through Style, which asks ShownFontSize for the size, so they agree on it. The
 * size scale is shared by all labels, and each label keeps its last fitted size to avoid measuring
 * again.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
float gSizeScale = 1;
// Sizes tried from the largest down, this far apart (logical pixels).
constexpr float kFitStep = 2;
}  // namespace

// NaN, infinity and anything below 1 fall back to 1, so the scale never shrinks a text. Labels
// pick up a change on their next ShownFontSize call, because the scale is part of the stored key.
void Text::SetSizeScale(float scale) { gSizeScale = std::isfinite(scale) && scale >= 1 ? scale : 1; }
float Text::sizeScale() { return gSizeScale; }

float Text::ShownFontSize() const {
  if (gSizeScale <= 1 || text_.empty()) return fontSize;
  const RectTransform* rt = rectTransform();
  Renderer* renderer = Renderer::current();
  // Without a rect or renderer nothing can be measured, so the unfitted size is returned and not
  // stored.
  if (!rt || !renderer) return fontSize * gSizeScale;
  const Rect box = rt->rect();
  FittedSize& f = fitted_;
  if (f.text == text_ && f.fontSize == fontSize && f.scale == gSizeScale && f.w == box.w && f.h == box.h &&
      f.bold == bold && f.wrap == wrap) {
    return f.size;
  }
  TextStyle style;
  style.bold = bold;
  style.wrap = wrap;
  style.font = font;
  // Wrapping breaks lines at spaces only: every word must fit the width on its own.
  std::vector<std::string> words;
  if (wrap) {
    std::istringstream in(text_);
    for (std::string word; in >> word;) words.push_back(word);
  }
  auto fits = [&](float size) {
    style.fontSize = size;
    const Vector2 need = renderer->MeasureText(text_, style, wrap ? box.w : 0);
    // Half a pixel of slack keeps rounding in the measurement from rejecting a size that fits.
    if (need.x > box.w + 0.5f || need.y > box.h + 0.5f) return false;
    for (const std::string& word : words) {
      if (renderer->MeasureText(word, style).x > box.w + 0.5f) return false;
    }
    return true;
  };
  float size = fontSize * gSizeScale;
  while (size > fontSize && !fits(size)) size -= kFitStep;
  // The last step can overshoot: 41 at scale 1.25 tries 51.25, 49.25 and so on to 41.25, then
  // 39.25, which is raised back to 41.
  if (size < fontSize) size = fontSize;
  f = FittedSize{text_, fontSize, gSizeScale, box.w, box.h, bold, wrap, size};
  return size;
}

TextStyle Text::Style(float groupAlpha, float scale) const {
  TextStyle s;
  s.fontSize = ShownFontSize() * scale;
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
  // The absolute value keeps the font size positive when the rect is mirrored by a negative scale.
  const TextStyle style = Style(groupAlpha, std::fabs(rectTransform() ? rectTransform()->worldScale().y : 1.0f));
  if (style.color.a <= 0 || style.fontSize <= 0) return;
  renderer.DrawText(text_, worldRect(), style);
}

void Text::Prepare(Renderer& renderer) const {
  if (text_.empty()) return;
  // Full group alpha, so a label inside a faded-out group is still prepared.
  const TextStyle style = Style(1, std::fabs(rectTransform() ? rectTransform()->worldScale().y : 1.0f));
  if (style.color.a <= 0 || style.fontSize <= 0) return;
  renderer.PrepareText(text_, worldRect(), style);
}

Vector2 Text::PreferredSize() const {
  Renderer* r = Renderer::current();
  if (!r || text_.empty()) return {0, 0};
  const RectTransform* rt = rectTransform();
  const float width = wrap && rt ? rt->rect().w : 0;
  return r->MeasureText(text_, Style(1, 1), width);
}

}  // namespace engine
