#pragma once

#include <string>
#include <utility>

#include "engine/render/Renderer.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A label drawn in its rect with the UI font. Labels do not catch touches
// unless raycastTarget is set, so a button's caption never hides the button.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  const char* typeName() const override { return "Text"; }

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  float fontSize = 40;  // logical pixels at scale 1
  bool bold = false;
  Alignment alignment = Alignment::MiddleCenter;
  Color outline = Color::clear();  // drawn when its alpha > 0
  bool wrap = true;  // wrap at the rect width
  // A font file for scripts the UI font lacks; empty: the UI font.
  std::string font;

  // The player's text size (1, 1.25, 1.5): every text grows by it as far as
  // its rect allows, and never below its own fontSize, so a text that fits
  // at 1 still fits. Set by the game from its stored choice.
  static void SetSizeScale(float scale);
  static float sizeScale();
  // The size the text is drawn at before the rect's own scale: fontSize
  // grown by sizeScale as far as the text still fits its rect.
  float ShownFontSize() const;

  void Draw(Renderer& renderer, float groupAlpha) override;
  void Prepare(Renderer& renderer) const override;
  // The size the text needs at scale 1 (wrapping at the rect width when wrap
  // is set); zero without a current renderer.
  Vector2 PreferredSize() const;
  TextStyle Style(float groupAlpha, float scale) const;

 private:
  std::string text_;
  // What ShownFontSize last worked out, and for what.
  struct FittedSize {
    std::string text;
    float fontSize = -1, scale = -1, w = -1, h = -1;
    bool bold = false, wrap = false;
    float size = 0;
  };
  mutable FittedSize fitted_;
};

}  // namespace engine
