#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <utility>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/platform/Resources.h"
#include "engine/render/PixelOps.h"
#include "engine/render/RasterBudget.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/SpritePreparer.h"
#include "engine/render/SvgRaster.h"

namespace engine {

namespace {
// The pixels rasterised again on the main thread in this frame.
long& RestoredHereThisFrame() {
  // Raised by EnsurePixels and set back to 0 by KeepWithinBudget.
  static long pixels = 0;
  return pixels;
}

float& RasterScaleSetting() {
  static float scale = 1;
  return scale;
}
}  // namespace

void Sprite::SetRasterScale(float scale) {
  // 3 becomes 2, and NaN or infinity becomes 1. Pixels already drawn keep their size until they
  // are rasterised again.
  RasterScaleSetting() = std::isfinite(scale) ? std::clamp(scale, 0.05f, 2.0f) : 1.0f;
}
float Sprite::rasterScale() { return RasterScaleSetting(); }

SDL_Surface* Sprite::RasteriseFile(const std::string& file, int width, int height) {
  return SvgRaster::Rasterise(SDL_RWFromFile(file.c_str(), "rb"), width, height);
}

std::vector<Sprite::PendingRaster> Sprite::PendingRasters() {
  std::vector<PendingRaster> out;
  for (const Sprite* s : SpriteLoader::Get().live) {
    if (s->pendingSvg_.empty()) continue;
    int w = 0, h = 0;
    s->RasterSize(w, h);
    out.push_back({s->id_, s->pendingSvg_, w, h});
  }
  return out;
}

void Sprite::RasterSize(int& width, int& height) const {
  const float scale = rasterScale();
  // A width of 1080 at scale 0.5 gives 540; 3 at 0.05 rounds to 0 and is raised to 1, so no side
  // vanishes.
  width = std::max(1, static_cast<int>(std::lround(width_ * scale)));
  height = std::max(1, static_cast<int>(std::lround(height_ * scale)));
}

int Sprite::rasterWidth() const {
  // measured_ outlives an eviction, so asking for the size of an evicted picture does not bring
  // its pixels back.
  if (!measured_) Rasterise();
  return rasterWidth_;
}

int Sprite::rasterHeight() const {
  if (!measured_) Rasterise();
  return rasterHeight_;
}

void Sprite::DropPixelsKeptInTextures() const {
  // Only an SVG with a texture to stand in for its pixels qualifies, and not one whose file is
  // already waiting to be drawn.
  if (svgFile_.empty() || !surface_ || !texture_ || !pendingSvg_.empty()) return;
  if (greySurface_ && !greyTexture_) return;  // the grey twin is still to be uploaded
  SDL_FreeSurface(surface_);
  surface_ = nullptr;
  if (greySurface_) SDL_FreeSurface(greySurface_);
  greySurface_ = nullptr;
  // evicted_ stays false, unlike in EvictPixels: the next need for pixels passes EnsurePixels and
  // is rasterised at once, not left to a worker.
  const_cast<std::string&>(pendingSvg_) = svgFile_;
}

Sprite::~Sprite() {
  SpritePreparer::Forget(id_);
  budget().Forget(id_);
  budget().Forget(CopiesKey(id_));
  SpriteLoader::Get().byId.erase(id_);
  DropTextures();
  if (greySurface_) SDL_FreeSurface(greySurface_);
  if (surface_) SDL_FreeSurface(surface_);
  auto& live = SpriteLoader::Get().live;
  if (auto it = std::find(live.begin(), live.end(), this); it != live.end()) {
    *it = live.back();
    live.pop_back();
  }
}

SpritePtr Sprite::Load(const std::string& resourcePath) { return SpriteLoader::Get().Load(resourcePath, 0, 0); }

SpritePtr Sprite::LoadSized(const std::string& resourcePath, int width, int height) {
  return SpriteLoader::Get().Load(resourcePath, std::max(0, width), std::max(0, height));
}

SpritePtr Sprite::White() {
  SpriteLoader& loader = SpriteLoader::Get();
  if (!loader.white) {
    SDL_Surface* s = PixelOps::NewArgb(4, 4);
    SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
    // Four pixels to the unit: one world unit square when used in the world.
    loader.white = loader.Make("builtin:white", s, 4);
  }
  return loader.white;
}

void Sprite::ClearCache() {
  SpriteLoader& loader = SpriteLoader::Get();
  // Sprites held by nobody else die here and take themselves out of live, which must happen before
  // the loop below walks it.
  loader.byKey.clear();
  loader.white.reset();
  // Sprites still held elsewhere stay usable; only their textures go.
  for (const Sprite* s : loader.live) s->DropTextures();
}

void Sprite::ReleaseTextures(SDL_Renderer* renderer) {
  for (const Sprite* s : SpriteLoader::Get().live) {
    // SDL_DestroyRenderer frees a renderer's textures too, so this has to run before it, or these
    // pointers would be destroyed a second time.
    if (s->textureOwner_ == renderer) s->DropTextures();
  }
}

void Sprite::DropTextures() const {
  if (texture_) SDL_DestroyTexture(texture_);
  if (greyTexture_) SDL_DestroyTexture(greyTexture_);
  texture_ = greyTexture_ = nullptr;
  textureOwner_ = nullptr;
}

namespace {
bool gWaitForWorkers = true;
bool gMissedPixels = false;
}  // namespace

void Sprite::SetWaitForWorkers(bool wait) { gWaitForWorkers = wait; }
bool Sprite::waitsForWorkers() { return gWaitForWorkers; }
bool Sprite::TakeMissedPixels() { return std::exchange(gMissedPixels, false); }

void Sprite::Rasterise() const {
  if (pendingSvg_.empty()) return;
  SpritePreparer::Prepared prepared;
  if (!gWaitForWorkers && !evicted_ && SpritePreparer::running()) {
    int w = 0, h = 0;
    RasterSize(w, h);
    // Asked for now: it goes ahead of the pictures queued on speculation.
    if (!SpritePreparer::Poll(id_, pendingSvg_, w, h, prepared)) {
      gMissedPixels = true;
      return;
    }
    if (prepared.pixels) {
      Install(prepared.pixels, &prepared);
      return;
    }
    // The worker failed: tried once more here, as below.
  } else if (SpritePreparer::Take(id_, prepared)) {
    Install(prepared.pixels, &prepared);
    return;
  }
  int w = 0, h = 0;
  RasterSize(w, h);
  Install(RasteriseFile(pendingSvg_, w, h), nullptr);
}

void Sprite::Install(SDL_Surface* argb, const SpritePreparer::Prepared* measured) const {
  // Cleared on failure too, so a broken file is not tried again at every draw.
  const_cast<std::string&>(pendingSvg_).clear();
  evicted_ = false;
  if (!argb) {  // drawn as nothing, like a picture that failed to load
    measured_ = true;
    return;
  }
  surface_ = argb;
  rasterWidth_ = argb->w;
  rasterHeight_ = argb->h;
  // Opacity and whiteness are found once and kept when the picture is drawn again after an
  // eviction; the raster size above is refreshed each time.
  if (!measured_) {
    opaque_ = measured ? measured->opaque : PixelOps::IsOpaque(argb);
    solidWhite_ = measured ? measured->solidWhite : PixelOps::IsSolidWhite(argb);
    measured_ = true;
  }
  if (evictable()) budget().Hold(id_, heldBytes());
}

bool Sprite::evictable() const {
  if (svgFile_.empty() || !measured_) return false;
  const long pixels = static_cast<long>(rasterWidth_) * rasterHeight_;
  // 128×128 is 16384 pixels and 540×960 is 518400, so both can go; 300×300 is 90000, between the
  // limits, and stays.
  return pixels <= kRestoreHerePixels || pixels >= kEvictBigPixels;
}

// True means the caller may go on to Rasterise, not that pixels exist: a picture that failed to
// draw also gives true.
bool Sprite::EnsurePixels() const {
  if (!evicted_) return true;
  int w = 0, h = 0;
  RasterSize(w, h);
  // A small picture is drawn again here at once (a button's pressed face
  // must not blink), a few of them a frame; a big one would cost more than
  // a frame, and so do many small ones.
  const long pixels = static_cast<long>(w) * h;
  long& restoredHere = RestoredHereThisFrame();
  // With 100×100 pictures three fit in a frame (30000 of 32768); the fourth would make 40000 and
  // goes to a worker.
  const bool here = pixels <= kRestoreHerePixels && restoredHere + pixels <= kRestoreHerePixelsPerFrame;
  if (!SpritePreparer::running() || here) {
    restoredHere += pixels;
    Rasterise();
    return true;
  }
  SpritePreparer::Prepared prepared;
  // Poll queues the picture if it is not on its way yet, so asking again each frame is enough to
  // get it in the end.
  if (!SpritePreparer::Poll(id_, pendingSvg_, w, h, prepared)) return false;
  Install(prepared.pixels, &prepared);
  return true;
}

RasterBudget& Sprite::budget() {
  // Never destroyed: sprites held by static objects may end after main returns.
  static auto* budget = [] {
    auto* made = new RasterBudget(kPictureBudgetBytes);
    made->SetKeepFrames(kKeepDrawnFrames);
    return made;
  }();
  return *budget;
}

void Sprite::NoteDrawn(std::size_t copiesBytes) const {
  if (evictable()) {
    if (const std::size_t bytes = heldBytes() + copiesBytes) budget().Hold(id_, bytes);
    return;
  }
  if (copiesBytes > 0) {
    budget().Hold(CopiesKey(id_), copiesBytes);
  } else {
    budget().Forget(CopiesKey(id_));
  }
}

std::size_t Sprite::heldBytes() const {
  auto surfaceBytes = [](const SDL_Surface* s) {
    return s ? static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h) : 0;
  };
  // Textures are reckoned at four bytes a pixel, surfaces by their real pitch, which may include
  // padding.
  const std::size_t textureBytes = static_cast<std::size_t>(rasterWidth_) * static_cast<std::size_t>(rasterHeight_) * 4;
  return surfaceBytes(surface_) + surfaceBytes(greySurface_) + (texture_ ? textureBytes : 0) +
         (greyTexture_ ? textureBytes : 0);
}

bool Sprite::EvictPixels() const {
  if (!evictable() || evicted_) return false;
  if (!surface_ && !greySurface_ && !texture_ && !greyTexture_) return false;
  DropTextures();
  if (greySurface_) SDL_FreeSurface(greySurface_);
  if (surface_) SDL_FreeSurface(surface_);
  greySurface_ = surface_ = nullptr;
  // Both marks are needed: the file name lets Rasterise draw it again, and evicted_ sends
  // EnsurePixels to the workers first.
  const_cast<std::string&>(pendingSvg_) = svgFile_;
  evicted_ = true;
  budget().Forget(id_);
  return true;
}

std::vector<std::uint64_t> Sprite::KeepWithinBudget() {
  if (!SpritePreparer::running()) return {};
  SpriteLoader& loader = SpriteLoader::Get();
  // Pictures the workers finished go to their sprites now, so they count.
  for (const SpritePreparer::Finished& f : SpritePreparer::TakeFinished()) {
    auto it = loader.byId.find(f.id);
    const Sprite* sprite = it == loader.byId.end() ? nullptr : it->second;
    if (!sprite || sprite->pendingSvg_.empty()) {
      if (f.prepared.pixels) SDL_FreeSurface(f.prepared.pixels);
      continue;
    }
    // A picture never drawn yet tries once more itself when it is; one that
    // came back from an eviction and failed draws as nothing from now on.
    if (f.prepared.pixels || sprite->evicted_) sprite->Install(f.prepared.pixels, &f.prepared);
  }
  RasterBudget& b = budget();
  std::vector<std::uint64_t> over = b.TakeOverBudget();
  for (std::uint64_t& id : over) {
    // Only the copies of a picture that keeps its pixels go: the renderers drop them.
    if (id & kCopiesBit) {
      id &= ~kCopiesBit;
      continue;
    }
    if (auto it = loader.byId.find(id); it != loader.byId.end()) it->second->EvictPixels();
  }
  b.NextFrame();
  RestoredHereThisFrame() = 0;
  return over;
}

SDL_Surface* Sprite::Surface(bool greyscale) const {
  if (!EnsurePixels()) return nullptr;
  Rasterise();
  // Still on a worker at the start (see SetWaitForWorkers), or failed: drawn as nothing.
  if (!greyscale || !surface_) return surface_;
  if (!greySurface_) greySurface_ = PixelOps::Greyscale(surface_);
  return greySurface_;
}

SDL_Texture* Sprite::Texture(SDL_Renderer* renderer, bool greyscale) const {
  if (!renderer) return nullptr;
  // Checked before EnsurePixels, so a texture whose surface was dropped is used without
  // rasterising the SVG again.
  if (textureOwner_ == renderer) {
    if (SDL_Texture* made = greyscale ? greyTexture_ : texture_) return made;
  }
  if (!EnsurePixels()) return nullptr;
  Rasterise();
  if (!surface_) return nullptr;
  // One renderer's textures are held at a time; drawing with another destroys them, so two
  // renderers taking turns upload the picture at every change.
  if (textureOwner_ != renderer) {
    DropTextures();
    textureOwner_ = renderer;
  }
  SDL_Texture*& slot = greyscale ? greyTexture_ : texture_;
  if (!slot) {
    // The colour pixels are in place by now, so this Surface call adds at most the grey twin.
    slot = SDL_CreateTextureFromSurface(renderer, Surface(greyscale));
    if (slot) {
      SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(slot, SDL_ScaleModeLinear);
    }
  }
  return slot;
}

}  // namespace engine
