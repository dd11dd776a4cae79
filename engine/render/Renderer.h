#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Rect;
struct SDL_Surface;

namespace engine {

class ScaledSpriteCache;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  float fontSize = 40;  // logical pixels
  bool bold = false;
  Color color = Color::white();
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Middle;
  bool wrap = true;  // wrap at the box width
  Color outline = Color::clear();  // drawn behind the glyphs when alpha > 0
  std::string font;  // a font file; empty: the UI font (DejaVu Sans)
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Draws onto the 1080×1920 logical portrait canvas (x right, y down, logical
// pixels), letterboxed into the output. One renderer is current at a time;
// code that draws asks for Renderer::current() and draws nothing when it is null
// (unit tests). Headless runs use a software renderer over an offscreen surface.
class Renderer {
 public:
  static constexpr int kLogicalWidth = 1080;
  static constexpr int kLogicalHeight = 1920;

  // A window's renderer (the window stays the caller's).
  static std::unique_ptr<Renderer> ForWindow(SDL_Window* window);
  // A software renderer drawing into a surface of the given pixel size.
  static std::unique_ptr<Renderer> Offscreen(int width = kLogicalWidth, int height = kLogicalHeight);
  ~Renderer();

  static Renderer* current();
  // After a presented frame: the least recently drawn pictures beyond their
  // budget lose their pixels and every renderer's copies of them (see
  // Sprite::KeepWithinBudget). The window's EndFrame calls it.
  static void KeepPicturesWithinBudget();
  SDL_Renderer* sdl() const { return sdl_; }

  void BeginFrame(Color clear);
  // Presents a window renderer's frame; false when nothing new was drawn
  // (see SetRedrawOnlyOnChange).
  bool EndFrame();

  // When on, the calls between BeginFrame and EndFrame are only noted, and
  // EndFrame draws them only when they differ from the frame on screen: a
  // screen where nothing moves, animates, counts down or fades costs no
  // drawing and presents nothing new. Off by default (every call draws at
  // once, as tests that read pixels mid-frame expect).
  void SetRedrawOnlyOnChange(bool on);
  // The next frame is drawn and presented even when it equals the last
  // (the window was uncovered or resized and lost what it showed).
  void AskRedraw() { redrawAsked_ = true; }
  // The frame on screen lacks pictures still being made (it is drawn again once they are in).
  bool showsIncompleteFrame() const { return shownIncomplete_; }
  // Frames that EndFrame found unchanged and did not draw, since this renderer began.
  std::uint64_t unchangedFrames() const { return unchangedFrames_; }

  // dst in logical pixels; angle in degrees clockwise about the rect centre.
  void DrawSprite(const Sprite& sprite, const Rect& dst, Color tint = Color::white(), float angleDegrees = 0,
                  bool flipX = false, bool flipY = false, bool greyscale = false);
  // Only the filled part: amount 0..1 of the picture from its origin side
  // (Horizontal: from the left; Vertical: from the bottom; Radial360: clockwise from the top).
  void DrawSpriteFilled(const Sprite& sprite, const Rect& dst, Color tint, FillMethod method, float amount,
                        bool greyscale = false);
  void FillRect(const Rect& dst, Color color);
  void DrawText(std::string_view utf8, const Rect& box, const TextStyle& style);
  // Lays out and rasterises a text as DrawText would, drawing nothing, so the
  // frame that first shows it finds it ready (at any alpha: see TextCache).
  // Only between frames, once this renderer has drawn one.
  void PrepareText(std::string_view utf8, const Rect& box, const TextStyle& style);
  // The size the text takes; wrapWidth 0 means one line.
  Vector2 MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth = 0);

  // Clips everything drawn until the matching PopClip (scroll view masks).
  void PushClip(const Rect& logical);
  void PopClip();

  // The current canvas as a PNG of logical size (1080×1920). It reads what has
  // been drawn since BeginFrame, so a window renderer is asked before EndFrame.
  // A smaller output (the 540×960 window) is scaled up; headless runs draw into
  // a 1080×1920 offscreen surface and so save exactly what they drew.
  bool SaveScreenshot(const std::string& file);

  // Output pixel rect that the canvas is letterboxed into, and the mapping back.
  Rect viewport() const { return viewport_; }
  Vector2 WindowToLogical(Vector2 windowPixel) const;
  int drawCalls() const { return drawCalls_; }
  // Texts drawn into pixels (glyphs rasterised) since this renderer began:
  // a text on screen frame after frame, also while it fades, is drawn once.
  std::uint64_t textsRasterised() const;
  // The software path (offscreen, or a window without a GPU renderer) keeps
  // sprites ready at their drawn pixel size; see ScaledSpriteCache.
  bool software() const { return software_; }
  int outputWidth() const { return outputW_; }
  int outputHeight() const { return outputH_; }

 private:
  Renderer() = default;
  void UpdateViewport();
  void ClearNow(Color clear);
  // Draws the noted calls of this frame.
  void Replay();
  void DrawSpriteNow(const Sprite& sprite, const Rect& dst, Color tint, float angleDegrees, bool flipX, bool flipY,
                     bool greyscale);
  void DrawSpriteFilledNow(const Sprite& sprite, const Rect& dst, Color tint, FillMethod method, float amount,
                           bool greyscale);
  void FillRectNow(const Rect& dst, Color color);
  void DrawTextNow(std::string_view utf8, const Rect& box, const TextStyle& style);
  void PushClipNow(const Rect& logical);
  void PopClipNow();
  static std::unique_ptr<Renderer> Adopt(SDL_Renderer* sdl, SDL_Window* window, SDL_Surface* target);
  // Logical rect to whole output pixels (edges rounded, so neighbours meet).
  SDL_Rect ToOutput(const Rect& logical) const;
  // Inside the current clip (the letterbox viewport when no clip is pushed).
  bool Visible(const SDL_Rect& out, float angleDegrees) const;
  void ApplyClip();
  void FillOutput(const SDL_Rect& out, Color color);
  // What the ready-sized copies made of a picture hold.
  std::size_t CopiesBytes(const Sprite& sprite) const;
  // Software path: pixels of exactly the drawn size (or their part) copied
  // or blended onto the output, blended by AlphaBlender where it can.
  void BlitOntoOutput(SDL_Surface* pixels, const SDL_Rect& out, Color tint, bool copy, const SDL_Rect* part = nullptr);
  bool software_ = false;
  int outputW_ = 0, outputH_ = 0;
  float textScale_ = 0;  // the scale the cached text textures were drawn at
  std::unique_ptr<ScaledSpriteCache> scaled_;
  SDL_Renderer* sdl_ = nullptr;
  SDL_Window* window_ = nullptr;
  struct SDL_Surface* target_ = nullptr;
  Rect viewport_{};
  float scale_ = 1;
  std::vector<Rect> clips_;
  int drawCalls_ = 0;
  bool onlyChanges_ = false;
  bool recording_ = false;  // this frame's calls are noted in list_
  bool replayed_ = false;   // and were drawn already (a screenshot asked for them)
  bool redrawAsked_ = true;
  bool shownIncomplete_ = false;  // the frame on screen lacks copies or pictures still being made
  std::uint64_t unchangedFrames_ = 0;
  DrawList list_;   // this frame
  DrawList shown_;  // the frame on screen
  struct TextCache;
  std::unique_ptr<TextCache> text_;
};

}  // namespace engine
