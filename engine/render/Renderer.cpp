/*
 * Draws sprites, fills and text, given in canvas coordinates, onto a window or an offscreen
 * surface through SDL. When redrawing only on change, the public draw calls just record into
 * list_; EndFrame compares it with shown_, the frame drawn last, and replays it through the Now
 * methods if they differ. Otherwise the Now methods run at once. Software output mostly gets
 * ready-sized surfaces blitted straight onto it, while other cases go through textures. BeginFrame
 * has to come before the draw calls, since it updates the viewport they are mapped with.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/render/AlphaBlender.h"
#include "engine/render/PixelOps.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/ScaledSpriteCache.h"
#include "engine/render/TextCache.h"
#include "engine/render/WindowRendererChoice.h"

namespace engine {

namespace {

// Kept in order of creation: Adopt appends and the destructor erases, so current() is the newest
// renderer still alive.
std::vector<Renderer*>& Live() {
  static auto* live = new std::vector<Renderer*>();  // outlives every renderer, even static ones
  return *live;
}

// Rounds to the nearest step: 0.5 gives 128, and an alpha below about 0.002 gives 0, which the
// draw methods treat as invisible.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255)); }

// Grey-scale drawing greys the tint as well, so a tinted picture turns grey too.
Color GreyTint(Color c, bool greyscale) {
  if (!greyscale) return c;
  // The weights add up to 1, so white stays white and a tint that is already grey keeps its value
  // when greyed again.
  const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return {l, l, l, c.a};
}

// Without an overlap the result has zero size at a's corner, which Visible takes as a clip that
// hides everything.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out{0, 0, 0, 0};
  if (!SDL_IntersectRect(&a, &b, &out)) out = {a.x, a.y, 0, 0};
  return out;
}

// Cutting off the fraction loses nothing here, as viewport_ and the clips hold whole pixels.
SDL_Rect ToSdl(const Rect& r) {
  return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}
Rect FromSdl(const SDL_Rect& r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
}

// Sprites drawn larger than this many output pixels skip the ready-sized cache
// (a zoomed picture would cost more memory than the scaled copy saves).
constexpr long kMaxReadySizedPixels = 4L << 20;

}  // namespace

// Takes ownership of sdl and target, which the destructor releases; the window stays the caller's.
std::unique_ptr<Renderer> Renderer::Adopt(SDL_Renderer* sdl, SDL_Window* window, SDL_Surface* target) {
  std::unique_ptr<Renderer> r(new Renderer());
  r->sdl_ = sdl;
  r->window_ = window;
  r->target_ = target;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(sdl, &info) == 0) r->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (target) r->software_ = true;
  // Exists exactly when software_ is set; the draw methods rely on that and use scaled_ without a
  // null check on the software path.
  if (r->software_) r->scaled_ = std::make_unique<ScaledSpriteCache>(sdl);
  r->text_ = std::make_unique<TextCache>();
  r->UpdateViewport();
  Live().push_back(r.get());
  return r;
}

std::unique_ptr<Renderer> Renderer::ForWindow(SDL_Window* window) {
  if (!window) {
    Debug::LogError("Renderer::ForWindow needs a window");
    return nullptr;
  }
  // The software renderer draws into the window's own surface; left to itself
  // SDL would present that surface through an OpenGL texture, loading a whole
  // GL driver (tens of megabytes) for one copy that shared memory does as well.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The hint above has to be set before this, as SDL reads it when it sets up the window's
  // surface.
  SDL_Renderer* sdl = WindowRendererChoice::Make(window);
  if (!sdl) {
    Debug::LogError(std::string("Could not create a renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<Renderer> r = Adopt(sdl, window, nullptr);
  // Pictures are drawn into pixels at the size this output shows them.
  Sprite::SetRasterScale(r->scale_);
  return r;
}

std::unique_ptr<Renderer> Renderer::Offscreen(int width, int height) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    Debug::LogError("Renderer::Offscreen: bad output size " + std::to_string(width) + "x" + std::to_string(height));
    return nullptr;
  }
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!target) {
    Debug::LogError(std::string("Could not create an offscreen surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
  if (!sdl) {
    Debug::LogError(std::string("Could not create a software renderer: ") + SDL_GetError());
    // No Renderer owns the surface yet, so it is freed here.
    SDL_FreeSurface(target);
    return nullptr;
  }
  return Adopt(sdl, nullptr, target);
}

Renderer::~Renderer() {
  if (window_) Sprite::SetRasterScale(1);
  std::erase(Live(), this);
  // Whatever holds textures goes before the SDL renderer, because SDL_DestroyRenderer frees the
  // remaining textures and their pointers would dangle. The target goes last, since the software
  // renderer draws into it.
  text_.reset();
  scaled_.reset();
  Sprite::ReleaseTextures(sdl_);
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (target_) SDL_FreeSurface(target_);
}

Renderer* Renderer::current() { return Live().empty() ? nullptr : Live().back(); }

// An evicted picture's scaled copies are dropped in all live renderers, not just in this one,
// because the pictures and their budget are shared.
void Renderer::KeepPicturesWithinBudget() {
  for (std::uint64_t id : Sprite::KeepWithinBudget()) {
    for (Renderer* r : Live()) {
      if (r->scaled_) r->scaled_->Forget(id);
    }
  }
}

// Fits the canvas into the output with its proportions kept, and centres it. For a 1080 × 1920
// canvas on a 1080 × 1080 output, scale_ is 0.5625 and the viewport is 608 × 1080 (607.5 rounded)
// at x = (1080 − 608) / 2 = 236, with bars on both sides.
void Renderer::UpdateViewport() {
  int w = 0, h = 0;
  // A size that can't be read, or an empty one, falls back to the target's or the canvas's, so
  // scale_ stays above zero and WindowToLogical can divide by it.
  if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0) {
    w = target_ ? target_->w : kLogicalWidth;
    h = target_ ? target_->h : kLogicalHeight;
  }
  outputW_ = w;
  outputH_ = h;
  scale_ = std::min(static_cast<float>(w) / kLogicalWidth, static_cast<float>(h) / kLogicalHeight);
  const int vw = static_cast<int>(std::lround(kLogicalWidth * scale_));
  const int vh = static_cast<int>(std::lround(kLogicalHeight * scale_));
  viewport_ = {static_cast<float>((w - vw) / 2), static_cast<float>((h - vh) / 2), static_cast<float>(vw),
               static_cast<float>(vh)};
}

// The bytes of the ready-sized copies, passed to NoteDrawn along with each draw; 0 without a
// scaled cache.
std::size_t Renderer::CopiesBytes(const Sprite& sprite) const {
  return scaled_ ? scaled_->bytesFor(sprite.id()) : 0;
}

SDL_Rect Renderer::ToOutput(const Rect& r) const {
  // Clamped far outside any output so a wild coordinate cannot overflow an int (NaN lands at 0).
  auto pixel = [](float v) { return static_cast<int>(std::floor(std::clamp(v, -1e8f, 1e8f) + 0.5f)); };
  auto px = [&](float v) { return pixel(viewport_.x + v * scale_); };
  auto py = [&](float v) { return pixel(viewport_.y + v * scale_); };
  const int x0 = px(r.x), y0 = py(r.y);
  // Both edges are rounded and the size is their difference, so neighbours sharing an edge meet
  // without gap or overlap. At scale 0.5 and offset 0, x 1 to 4 becomes 1 to 2 and x 4 to 7
  // becomes 2 to 4: equal widths may differ by a pixel, but both meet at 2.
  return {x0, y0, px(r.x + r.w) - x0, py(r.y + r.h) - y0};
}

bool Renderer::Visible(const SDL_Rect& out, float angleDegrees) const {
  const SDL_Rect clip = ToSdl(clips_.empty() ? viewport_ : clips_.back());
  if (clip.w <= 0 || clip.h <= 0) return false;
  SDL_Rect box = out;
  if (angleDegrees != 0) {
    // Any rotation stays inside the circle through the corners.
    const int r = static_cast<int>(std::ceil(std::hypot(out.w, out.h) / 2));
    // A 30 × 40 picture has r = 25, so a 50 × 50 box around its centre is tested. The box may be
    // too large, which costs a needless draw but doesn't lose a visible one.
    box = {out.x + out.w / 2 - r, out.y + out.h / 2 - r, 2 * r, 2 * r};
  }
  return SDL_HasIntersection(&box, &clip);
}

// Must follow each change of clips_, or SDL goes on clipping to the old rectangle. With no clip
// pushed the viewport is the limit, which keeps drawing off the bars.
void Renderer::ApplyClip() {
  const SDL_Rect clip = ToSdl(clips_.empty() ? viewport_ : clips_.back());
  SDL_RenderSetClipRect(sdl_, &clip);
}

void Renderer::BeginFrame(Color clear) {
  UpdateViewport();
  if (onlyChanges_) {
    // Nothing is drawn until Replay; the clear colour and output size are part of the list, so a
    // change of either counts as a new frame.
    recording_ = true;
    replayed_ = false;
    list_.Begin(clear, outputW_, outputH_);
    return;
  }
  ClearNow(clear);
}

void Renderer::ClearNow(Color clear) {
  if (scaled_) scaled_->NextFrame();
  // The result is dropped on purpose: misses from before this clear must not mark the coming frame
  // as incomplete in EndFrame.
  Sprite::TakeMissedPixels();
  // Text is rasterised for one scale, so its textures are useless once the output's scale has
  // changed.
  if (textScale_ != scale_) {
    text_->DropTextures();
    textScale_ = scale_;
  }
  clips_.clear();
  SDL_RenderSetClipRect(sdl_, nullptr);
  // Each full-screen fill costs about a tenth of a millisecond on the software
  // path: without bars, one clear in the canvas colour does.
  const bool bars = viewport_.w < outputW_ || viewport_.h < outputH_;
  // With bars or a translucent colour the whole output is first cleared to black, and the colour
  // is then filled into the viewport alone.
  const bool single = !bars && Byte(clear.a) == 255;
  SDL_SetRenderDrawColor(sdl_, single ? Byte(clear.r) : 0, single ? Byte(clear.g) : 0, single ? Byte(clear.b) : 0, 255);
  SDL_RenderClear(sdl_);
  ApplyClip();
  if (!single && clear.a > 0) FillOutput(ToSdl(viewport_), clear);
  drawCalls_ = 0;
}

// Returns whether anything was drawn to the output; false means the recorded frame equals the one
// shown and was skipped.
bool Renderer::EndFrame() {
  if (recording_) {
    recording_ = false;
    // Equal lists aren't enough to skip: a screenshot may have replayed this frame already, a
    // redraw may have been asked for, or the shown frame may lack pictures that were still being
    // prepared.
    if (!replayed_ && !redrawAsked_ && !shownIncomplete_ && list_.settled() && shown_.settled() && list_ == shown_) {
      // The screen already shows this frame: the pictures on it count as drawn.
      for (const DrawList::Command& c : list_.commands()) {
        // Without this the budget would see the pictures as long unused and could evict ones that
        // are still on screen.
        if (c.sprite) c.sprite->NoteDrawn(CopiesBytes(*c.sprite));
      }
      ++unchangedFrames_;
      if (window_) KeepPicturesWithinBudget();
      return false;
    }
    if (!replayed_) Replay();
    redrawAsked_ = false;
    // A picture still on a worker (drawn as nothing) counts as a copy still being made.
    const bool missedPixels = Sprite::TakeMissedPixels();
    // Forces a drawing of the next frame even if its list is equal, so that late pictures appear
    // as soon as they are ready.
    shownIncomplete_ = (scaled_ && scaled_->waiting()) || missedPixels;
    // The frame just drawn becomes the one to compare with; the old list's buffers are reused by
    // the next Begin.
    list_.Swap(shown_);
  }
  if (window_) {
    SDL_RenderPresent(sdl_);
    // Between frames, so nothing on screen loses its pixels.
    KeepPicturesWithinBudget();
  } else {
    // There is nothing to present offscreen, but SDL may still hold queued commands, and the
    // target needs them carried out.
    SDL_RenderFlush(sdl_);
  }
  return true;
}

// Calls the Now methods directly: during a screenshot recording_ is still true, and the public
// ones would append to the very list being walked.
void Renderer::Replay() {
  replayed_ = true;
  ClearNow(list_.clear());
  const auto& texts = list_.texts();
  for (const DrawList::Command& c : list_.commands()) {
    switch (c.kind) {
      case DrawList::Kind::Sprite:
        DrawSpriteNow(*c.sprite, c.rect, c.color, c.angle, (c.flags & DrawList::kFlipX) != 0,
                      (c.flags & DrawList::kFlipY) != 0, (c.flags & DrawList::kGreyscale) != 0);
        break;
      case DrawList::Kind::SpriteFilled:
        DrawSpriteFilledNow(*c.sprite, c.rect, c.color, static_cast<FillMethod>(c.flags >> DrawList::kFillMethodShift),
                            c.angle, (c.flags & DrawList::kGreyscale) != 0);
        break;
      case DrawList::Kind::Fill: FillRectNow(c.rect, c.color); break;
      case DrawList::Kind::Text: {
        const DrawList::TextCall& t = texts[c.text];
        TextStyle style;
        style.fontSize = t.fontSize;
        style.bold = t.bold;
        style.color = t.color;
        style.outline = t.outline;
        style.hAlign = static_cast<HAlign>(t.align / 4);
        style.vAlign = static_cast<VAlign>(t.align % 4);
        style.wrap = t.wrap;
        style.font = t.font;
        DrawTextNow(t.utf8, c.rect, style);
        break;
      }
      case DrawList::Kind::PushClip: PushClipNow(c.rect); break;
      case DrawList::Kind::PopClip: PopClipNow(); break;
    }
  }
}

void Renderer::SetRedrawOnlyOnChange(bool on) {
  onlyChanges_ = on;
  // A frame that lacks a copy is drawn again once it is there, so copies may come from the workers.
  if (scaled_) scaled_->SetMakeOnWorkers(on);
  // The first frame after a switch is drawn in any case, as shown_ may not match what the output
  // holds.
  redrawAsked_ = true;
}

// Takes output pixels, already mapped, and leaves the visibility test and the draw count to its
// callers. An opaque colour is written without blending.
void Renderer::FillOutput(const SDL_Rect& out, Color color) {
  const Uint8 a = Byte(color.a);
  if (a == 0) return;
  SDL_SetRenderDrawBlendMode(sdl_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(sdl_, Byte(color.r), Byte(color.g), Byte(color.b), a);
  SDL_RenderFillRect(sdl_, &out);
}

void Renderer::FillRect(const Rect& dst, Color color) {
  if (recording_) {
    list_.AddFill(dst, color);
    return;
  }
  FillRectNow(dst, color);
}

void Renderer::FillRectNow(const Rect& dst, Color color) {
  const SDL_Rect out = ToOutput(dst);
  if (out.w <= 0 || out.h <= 0 || color.a <= 0 || !Visible(out, 0)) return;
  ++drawCalls_;
  FillOutput(out, color);
}

void Renderer::DrawSprite(const Sprite& sprite, const Rect& dst, Color tint, float angle, bool flipX, bool flipY,
                          bool greyscale) {
  if (recording_) {
    list_.AddSprite(sprite, dst, tint, angle, flipX, flipY, greyscale);
    return;
  }
  DrawSpriteNow(sprite, dst, tint, angle, flipX, flipY, greyscale);
}

// Picks the cheapest way that gives the right pixels: a plain fill for a solid white picture, a
// direct blit for an unrotated one on the software path, and a texture for the rest.
void Renderer::DrawSpriteNow(const Sprite& sprite, const Rect& dstIn, Color tint, float angle, bool flipX, bool flipY,
                             bool greyscale) {
  Rect dst = dstIn;
  // A negative size mirrors, as a negative scale does.
  if (dst.w < 0) {
    // For example, x 100 with width −40 becomes x 60 with width 40, mirrored.
    dst.x += dst.w;
    dst.w = -dst.w;
    flipX = !flipX;
  }
  if (dst.h < 0) {
    dst.y += dst.h;
    dst.h = -dst.h;
    flipY = !flipY;
  }
  tint = GreyTint(tint, greyscale);
  const Uint8 a = Byte(tint.a);
  if (a == 0) return;
  // Brings the angle into −180 to 180, so 360 becomes 0 and 350 becomes −10. Full turns and tiny
  // remainders then count as unrotated and can use the direct paths below.
  angle = std::remainder(angle, 360.0f);
  if (std::fabs(angle) < 1e-3f) angle = 0;
  const SDL_Rect out = ToOutput(dst);
  if (out.w <= 0 || out.h <= 0 || !Visible(out, angle)) return;
  ++drawCalls_;
  // White times the tint is the tint itself, so the picture's pixels aren't needed.
  if (sprite.solidWhite() && angle == 0) {
    FillOutput(out, tint);
    return;
  }
  SDL_Texture* texture = nullptr;
  int flip = SDL_FLIP_NONE;
  // A picture rasterised at exactly its drawn size needs no ready-sized copy.
  const bool rasterFits =
      software_ && !flipX && !flipY && sprite.rasterWidth() == out.w && sprite.rasterHeight() == out.h;
  if (rasterFits && angle == 0) {
    // Its own pixels go straight onto the output: a texture of the software
    // renderer would be a second copy of them.
    SDL_Surface* pixels = sprite.Surface(greyscale);
    if (!pixels) return;
    sprite.NoteDrawn(CopiesBytes(sprite));
    BlitOntoOutput(pixels, out, tint, sprite.opaque() && a == 255);
    return;
  }
  // The cast comes before the multiplication so that it is done in long. The limit is 4,194,304
  // pixels, so 2048 × 2048 still gets a ready-sized copy.
  if (software_ && !rasterFits && static_cast<long>(out.w) * out.h <= kMaxReadySizedPixels) {
    if (angle == 0) {
      SDL_Surface* pixels = scaled_->Get(sprite, out.w, out.h, flipX, flipY, greyscale);
      // Without pixels the picture is left out of this frame and not noted as drawn.
      if (!pixels) return;
      sprite.NoteDrawn(CopiesBytes(sprite));
      BlitOntoOutput(pixels, out, tint, sprite.opaque() && a == 255);
      return;
    }
    // This copy is requested with its flips, so flip stays at none and the picture isn't mirrored
    // twice.
    texture = scaled_->GetTexture(sprite, out.w, out.h, flipX, flipY, greyscale);
  } else {
    texture = sprite.Texture(sdl_, greyscale);
    if (!software_) sprite.DropPixelsKeptInTextures();
    flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  }
  if (!texture) return;
  sprite.NoteDrawn(CopiesBytes(sprite));
  // Set anew for each draw, since the same texture serves draws with different tints.
  SDL_SetTextureColorMod(texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(texture, a);
  // Opaque pictures are copied, not blended; rotated ones need blending for their corners.
  const bool copy = sprite.opaque() && a == 255 && angle == 0;
  SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (angle == 0 && flip == SDL_FLIP_NONE) {
    SDL_RenderCopy(sdl_, texture, nullptr, &out);
  } else {
    // The null centre turns the picture about the middle of out, the point Visible's circle is
    // drawn around.
    SDL_RenderCopyEx(sdl_, texture, nullptr, &out, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
}

// Writes pixels onto the output surface at out's corner, unscaled: they must already have the
// drawn size. part picks a piece of them; null takes them whole.
void Renderer::BlitOntoOutput(SDL_Surface* pixels, const SDL_Rect& out, Color tint, bool copy, const SDL_Rect* part) {
  SDL_Surface* target = target_ ? target_ : SDL_GetWindowSurface(window_);
  if (!target) return;
  // What was drawn before lands first.
  SDL_RenderFlush(sdl_);
  const SDL_Rect clip = ToSdl(clips_.empty() ? viewport_ : clips_.back());
  // The blit bypasses the renderer and its clip, so the clip is passed along here and set on the
  // surface further down.
  if (!copy && AlphaBlender::Supports(pixels, target)) {
    const SDL_Rect whole{0, 0, pixels->w, pixels->h};
    AlphaBlender::Blend(pixels, part ? *part : whole, target, out.x, out.y, clip, Byte(tint.r), Byte(tint.g),
                        Byte(tint.b), Byte(tint.a));
    return;
  }
  SDL_Rect rendererClip{};
  SDL_GetClipRect(target, &rendererClip);
  SDL_SetClipRect(target, &clip);
  // The same blit the software renderer makes for an unscaled texture.
  SDL_SetSurfaceColorMod(pixels, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetSurfaceAlphaMod(pixels, Byte(tint.a));
  SDL_SetSurfaceBlendMode(pixels, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // SDL_BlitSurface writes the clipped rectangle back into its argument, hence the copy.
  SDL_Rect dst = out;
  SDL_BlitSurface(pixels, part, target, &dst);
  // The renderer keeps track of the clip it set on its surface.
  SDL_SetClipRect(target, &rendererClip);
}

void Renderer::DrawSpriteFilled(const Sprite& sprite, const Rect& dst, Color tint, FillMethod method, float amount,
                                bool greyscale) {
  if (recording_) {
    list_.AddSpriteFilled(sprite, dst, tint, static_cast<int>(method), amount, greyscale);
    return;
  }
  DrawSpriteFilledNow(sprite, dst, tint, method, amount, greyscale);
}

void Renderer::DrawSpriteFilledNow(const Sprite& sprite, const Rect& dst, Color tint, FillMethod method, float amount,
                                   bool greyscale) {
  amount = Mathf::Clamp01(amount);
  if (amount <= 0) return;
  tint = GreyTint(tint, greyscale);
  if (amount >= 1) {
    // Counts the draw itself, so this comes before drawCalls_ goes up. Greying the tint a second
    // time there changes nothing.
    DrawSpriteNow(sprite, dst, tint, 0, false, false, greyscale);
    return;
  }
  const Uint8 a = Byte(tint.a);
  const SDL_Rect out = ToOutput(dst);
  if (a == 0 || out.w <= 0 || out.h <= 0 || !Visible(out, 0)) return;
  ++drawCalls_;

  if (method == FillMethod::Radial360) {
    SDL_Texture* texture = sprite.Texture(sdl_, greyscale);
    if (!texture) return;
    sprite.NoteDrawn(CopiesBytes(sprite));
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    // Tint and alpha travel in the vertices, so modulation left over from an earlier draw is put
    // back to neutral.
    SDL_SetTextureAlphaMod(texture, 255);
    const float cx = out.x + out.w * 0.5f, cy = out.y + out.h * 0.5f;
    const float hw = out.w * 0.5f, hh = out.h * 0.5f;
    const SDL_Color color{Byte(tint.r), Byte(tint.g), Byte(tint.b), a};
    // Clockwise from the top: direction (sin t, -cos t) on the y-down canvas,
    // pushed out to the rectangle's edge; the corners join the fan in between.
    auto edgeVertex = [&](float t) {
      const float dx = std::sin(t), dy = -std::cos(t);
      // The larger share decides which edge is hit first. In a 100 × 100 box t = 0 gives k = 50,
      // the middle of the top edge; at 45 degrees k is about 70.7, which lands on the top right
      // corner.
      const float k = 1.0f / std::max(std::fabs(dx) / hw, std::fabs(dy) / hh);
      const float x = cx + dx * k, y = cy + dy * k;
      return SDL_Vertex{{x, y}, color, {(x - out.x) / out.w, (y - out.y) / out.h}};
    };
    const float end = amount * 2 * kPi;
    // The angle from straight up to the top right corner, 45 degrees for a square; the other three
    // corners follow by symmetry.
    const float corner = std::atan2(hw, hh);
    const float corners[4] = {corner, kPi - corner, kPi + corner, 2 * kPi - corner};
    // At most 7 are used: the centre, the start, four corners and the end. They make 5 triangles,
    // so 15 of the 18 indices.
    SDL_Vertex verts[8];
    int n = 0;
    verts[n++] = SDL_Vertex{{cx, cy}, color, {0.5f, 0.5f}};
    verts[n++] = edgeVertex(0);
    for (float c : corners) {
      // Corners the sweep hasn't reached are left out. Half of a square passes those at 45 and 135
      // degrees, giving 5 vertices and 3 triangles.
      if (c < end) verts[n++] = edgeVertex(c);
    }
    verts[n++] = edgeVertex(end);
    int indices[18];
    int ni = 0;
    for (int i = 1; i + 1 < n; ++i) {
      indices[ni++] = 0;
      indices[ni++] = i;
      indices[ni++] = i + 1;
    }
    SDL_RenderGeometry(sdl_, texture, verts, n, indices, ni);
    return;
  }

  // Horizontal fills from the left, any other method reaching this point from the bottom up: 0.25
  // of a height of 200 is 50 rows, starting at out.y + 150.
  const bool horizontal = method == FillMethod::Horizontal;
  SDL_Rect part = out;
  if (horizontal) {
    part.w = static_cast<int>(std::lround(out.w * amount));
  } else {
    part.h = static_cast<int>(std::lround(out.h * amount));
    part.y = out.y + out.h - part.h;
  }
  // A small amount can round to no pixels at all.
  if (part.w <= 0 || part.h <= 0) return;
  SDL_Texture* texture = nullptr;
  SDL_Rect src{0, 0, 0, 0};
  if (software_ && static_cast<long>(out.w) * out.h <= kMaxReadySizedPixels) {
    SDL_Surface* pixels = scaled_->Get(sprite, out.w, out.h, false, false, greyscale);
    if (!pixels) return;
    sprite.NoteDrawn(CopiesBytes(sprite));
    // Cuts the same rows or columns out of the full-size copy, so the picture stays put while the
    // fill grows over it.
    src = {part.x - out.x, part.y - out.y, part.w, part.h};
    BlitOntoOutput(pixels, part, tint, sprite.opaque() && a == 255, &src);
    return;
  } else {
    texture = sprite.Texture(sdl_, greyscale);
    const int tw = sprite.rasterWidth(), th = sprite.rasterHeight();
    // Here the picture is scaled while drawn, so the cut is the same share of the raster: at 0.25
    // a raster 400 high gives its bottom 100 rows, from row 300.
    src = horizontal ? SDL_Rect{0, 0, static_cast<int>(std::lround(tw * amount)), th}
                     : SDL_Rect{0, th - static_cast<int>(std::lround(th * amount)), tw,
                                static_cast<int>(std::lround(th * amount))};
  }
  if (!texture) return;
  sprite.NoteDrawn(CopiesBytes(sprite));
  SDL_SetTextureColorMod(texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(texture, a);
  SDL_SetTextureBlendMode(texture, sprite.opaque() && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderCopy(sdl_, texture, &src, &part);
}

void Renderer::DrawText(std::string_view utf8, const Rect& box, const TextStyle& style) {
  if (recording_) {
    // Text that would not show is not recorded, so a change in it doesn't cause a redraw. The
    // characters are copied, as the view may be gone by the time of Replay.
    if (!utf8.empty() && style.color.a > 0 && style.fontSize >= 1) list_.AddText(std::string(utf8), box, style);
    return;
  }
  DrawTextNow(utf8, box, style);
}

void Renderer::DrawTextNow(std::string_view utf8, const Rect& box, const TextStyle& style) {
  const Uint8 a = Byte(style.color.a);
  if (utf8.empty() || a == 0 || style.fontSize < 1) return;
  Uint8 alpha = 0;
  const TextCache::Drawn* drawn = text_->Draw(sdl_, utf8, style, style.wrap ? box.w : 0, scale_, software_, alpha);
  if (!drawn || (!drawn->texture && !drawn->pixels)) return;
  const SDL_Rect b = ToOutput(box);
  SDL_Rect out{b.x, b.y, drawn->width, drawn->height};
  // Text wider than its box hangs over equally on both sides: 120 pixels in a box of 100 start 10
  // to the left of it.
  if (style.hAlign == HAlign::Center) out.x = b.x + (b.w - drawn->width) / 2;
  if (style.hAlign == HAlign::Right) out.x = b.x + b.w - drawn->width;
  if (style.vAlign == VAlign::Middle) out.y = b.y + (b.h - drawn->height) / 2;
  if (style.vAlign == VAlign::Bottom) out.y = b.y + b.h - drawn->height;
  if (!Visible(out, 0)) return;
  ++drawCalls_;
  if (drawn->pixels) {
    // White leaves the colours in the cached pixels as they are; the alpha from Draw is applied
    // here and comes back as the same byte.
    BlitOntoOutput(drawn->pixels, out, Color{1, 1, 1, alpha / 255.0f}, false);
    return;
  }
  SDL_SetTextureAlphaMod(drawn->texture, alpha);
  SDL_RenderCopy(sdl_, drawn->texture, nullptr, &out);
}

// Runs the text through the cache ahead of time without drawing it. While the scale differs from
// that of the last clear it does nothing, because ClearNow would drop the result.
void Renderer::PrepareText(std::string_view utf8, const Rect& box, const TextStyle& style) {
  if (utf8.empty() || style.fontSize < 1 || textScale_ != scale_) return;
  Uint8 alpha = 0;
  text_->Draw(sdl_, utf8, style, style.wrap ? box.w : 0, scale_, software_, alpha);
}

std::uint64_t Renderer::textsRasterised() const { return text_->rasterised(); }

// Gives a zero size for empty text, a font size below 1 or a failed layout. The output's scale
// plays no part.
Vector2 Renderer::MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) {
  if (utf8.empty() || style.fontSize < 1) return {};
  const TextCache::Layout* layout = text_->Lay(utf8, style.fontSize, style.bold, style.wrap ? wrapWidth : 0, style.font);
  return layout ? layout->size : Vector2{};
}

void Renderer::PushClip(const Rect& logical) {
  if (recording_) {
    list_.AddPushClip(logical);
    return;
  }
  PushClipNow(logical);
}

void Renderer::PopClip() {
  if (recording_) {
    list_.AddPopClip();
    return;
  }
  PopClipNow();
}

void Renderer::PushClipNow(const Rect& logical) {
  const SDL_Rect outer = ToSdl(clips_.empty() ? viewport_ : clips_.back());
  const SDL_Rect inner = ToOutput(logical);
  // A nested clip can only shrink the outer one: 0 to 100 with 50 to 150 inside gives 50 to 100.
  // One without overlap is pushed as well, so that each PopClip still matches its PushClip.
  clips_.push_back(FromSdl(Intersect(outer, inner)));
  ApplyClip();
}

void Renderer::PopClipNow() {
  if (clips_.empty()) {
    Debug::LogWarning("Renderer::PopClip without a PushClip");
    return;
  }
  clips_.pop_back();
  ApplyClip();
}

bool Renderer::SaveScreenshot(const std::string& file) {
  // What was asked for this frame is drawn now, to be read, with every copy it needs.
  if (recording_ && !replayed_) {
    // With the workers off, the copies are made during the replay rather than left out of the
    // picture. The mode is restored afterwards.
    if (scaled_) scaled_->SetMakeOnWorkers(false);
    Replay();
    if (scaled_) scaled_->SetMakeOnWorkers(onlyChanges_);
  }
  // The viewport alone is read, so the bars are not in the picture.
  const SDL_Rect area = ToSdl(viewport_);
  SDL_Surface* shot = PixelOps::NewArgb(area.w, area.h);
  if (!shot) return false;
  bool ok = SDL_RenderReadPixels(sdl_, &area, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  // Brought to the canvas size, so screenshots have the same dimensions whatever the output's
  // size.
  if (ok && (area.w != kLogicalWidth || area.h != kLogicalHeight)) {
    SDL_Surface* sized = PixelOps::Resample(shot, kLogicalWidth, kLogicalHeight);
    // The original is freed even if resampling failed; shot may then be null, which is why it is
    // tested again before the last free.
    SDL_FreeSurface(shot);
    shot = sized;
    ok = shot != nullptr;
  }
  if (ok) {
    // Closed by hand: a write that fails only as the file closes (a full disk) is a failure too.
    std::string error;
    const ImageLibrary* images = ImageLibrary::Load(error);
    // Passed on through SDL's error so that the one message below covers this failure too.
    if (!images) SDL_SetError("%s", error.c_str());
    SDL_RWops* out = images ? SDL_RWFromFile(file.c_str(), "wb") : nullptr;
    // The 0 tells SDL_image to leave the stream open; it is closed below, where the result can be
    // checked.
    ok = out && images->SavePNG_RW(shot, out, 0) == 0;
    if (out && SDL_RWclose(out) != 0) ok = false;
  }
  if (!ok) Debug::LogError("Could not save the screenshot " + file + ": " + SDL_GetError());
  if (shot) SDL_FreeSurface(shot);
  return ok;
}

// Undoes the viewport mapping. With a 540 × 960 window, a 1080 × 1920 output and scale 1, the
// point (270, 480) becomes (540, 960). Points on the bars land outside the canvas, with negative
// values to the left or above. Offscreen, the input is taken as output pixels.
Vector2 Renderer::WindowToLogical(Vector2 windowPixel) const {
  Vector2 p = windowPixel;
  if (window_) {
    // Mouse positions come in window points; the output may have more pixels (high DPI).
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww > 0 && wh > 0) p = {p.x * outputW_ / ww, p.y * outputH_ / wh};
  }
  return {(p.x - viewport_.x) / scale_, (p.y - viewport_.y) / scale_};
}

}  // namespace engine
