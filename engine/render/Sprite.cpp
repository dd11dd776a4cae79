#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <unordered_map>
#include <vector>

#include "engine/platform/Resources.h"
#include "engine/render/PixelOps.h"
#include "engine/render/SpritePreparer.h"

namespace engine {

// Builds sprites and keeps them: one per resource path (and raster size).
struct SpriteLoader {
  std::vector<const Sprite*> live;  // every sprite alive, cached or not
  std::unordered_map<std::string, SpritePtr> byKey;
  SpritePtr white;
  std::uint64_t nextId = 1;

  // Never destroyed: sprites held by static objects may end after main returns.
  static SpriteLoader& Get() {
    static auto* loader = new SpriteLoader();
    return *loader;
  }

  // Takes ownership of an ARGB8888 surface.
  SpritePtr Make(std::string path, SDL_Surface* argb, float pixelsPerUnit) {
    std::shared_ptr<Sprite> s(new Sprite());
    s->path_ = std::move(path);
    s->surface_ = argb;
    s->width_ = argb->w;
    s->height_ = argb->h;
    s->pixelsPerUnit_ = pixelsPerUnit;
    s->opaque_ = PixelOps::IsOpaque(argb);
    s->solidWhite_ = PixelOps::IsSolidWhite(argb);
    s->measured_ = true;
    s->rasterWidth_ = argb->w;
    s->rasterHeight_ = argb->h;
    s->id_ = nextId++;
    live.push_back(s.get());
    return s;
  }

  // A sprite whose SVG is rasterised on first use: its size from the header.
  SpritePtr MakePending(std::string path, std::string file, int width, int height) {
    std::shared_ptr<Sprite> s(new Sprite());
    s->path_ = std::move(path);
    s->svgFile_ = file;
    s->pendingSvg_ = std::move(file);
    s->width_ = width;
    s->height_ = height;
    s->id_ = nextId++;
    live.push_back(s.get());
    return s;
  }

  // The pixel size an SVG's root element declares as plain whole numbers
  // (what the rasteriser then produces); nothing for any other form.
  static bool SvgHeaderSize(const std::string& file, int& width, int& height) {
    std::ifstream in(file);
    if (!in) return false;
    std::string head(2048, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    const size_t open = head.find("<svg");
    if (open == std::string::npos) return false;
    const size_t close = head.find('>', open);
    if (close == std::string::npos) return false;
    const std::string tag = head.substr(open, close - open);
    static const std::regex w(R"(\swidth\s*=\s*["']([0-9]+)(px)?["'])");
    static const std::regex h(R"(\sheight\s*=\s*["']([0-9]+)(px)?["'])");
    std::smatch mw, mh;
    if (!std::regex_search(tag, mw, w) || !std::regex_search(tag, mh, h)) return false;
    width = std::stoi(mw[1].str());
    height = std::stoi(mh[1].str());
    return width > 0 && height > 0 && width <= 8192 && height <= 8192;
  }

  // width/height 0: the file's own size.
  static SDL_Surface* RasteriseSvg(const std::string& file, int width, int height) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    if (!raw) return nullptr;
    SDL_Surface* argb = PixelOps::ToArgb(raw);
    SDL_FreeSurface(raw);
    return argb;
  }

  SpritePtr Load(const std::string& path, int width, int height) {
    const std::string key = width > 0 || height > 0
                                ? path + "@" + std::to_string(width) + "x" + std::to_string(height)
                                : path;
    if (auto it = byKey.find(key); it != byKey.end()) return it->second;
    auto file = Resources::Find(path, {".svg", ".png"});
    if (!file) return nullptr;
    const std::string name = file->string();
    SDL_Surface* argb = nullptr;
    float ppu = 100;
    if (file->extension() == ".svg" && width == 0 && height == 0) {
      int w = 0, h = 0;
      if (SvgHeaderSize(name, w, h)) {
        SpritePtr s = MakePending(path, name, w, h);
        byKey.emplace(key, s);
        return s;
      }
    }
    if (file->extension() == ".svg") {
      argb = RasteriseSvg(name, 0, 0);
      if (argb && (width > 0 || height > 0)) {
        // The raster changes, the world size does not: scale pixels per unit along.
        const int nativeW = argb->w;
        SDL_Surface* sized = RasteriseSvg(name, width, height);
        if (sized) {
          SDL_FreeSurface(argb);
          argb = sized;
          ppu = 100.0f * static_cast<float>(argb->w) / static_cast<float>(nativeW);
        }
      }
    } else {
      SDL_Surface* raw = IMG_Load(name.c_str());
      argb = PixelOps::ToArgb(raw);
      if (raw) SDL_FreeSurface(raw);
    }
    if (!argb) return nullptr;
    SpritePtr s = Make(path, argb, ppu);
    byKey.emplace(key, s);
    return s;
  }
};

namespace {
float& RasterScaleSetting() {
  static float scale = 1;
  return scale;
}
}  // namespace

void Sprite::SetRasterScale(float scale) {
  RasterScaleSetting() = std::isfinite(scale) ? std::clamp(scale, 0.05f, 2.0f) : 1.0f;
}
float Sprite::rasterScale() { return RasterScaleSetting(); }

SDL_Surface* Sprite::RasteriseFile(const std::string& file, int width, int height) {
  SDL_Surface* argb = SpriteLoader::RasteriseSvg(file, width, height);
  if (!argb || (argb->w == width && argb->h == height)) return argb;
  // The rasteriser keeps the aspect; the sprite's size is what everyone measured with.
  SDL_Surface* sized = PixelOps::NewArgb(width, height);
  if (sized) {
    SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(argb, nullptr, sized, nullptr);
  }
  SDL_FreeSurface(argb);
  return sized;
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
  width = std::max(1, static_cast<int>(std::lround(width_ * scale)));
  height = std::max(1, static_cast<int>(std::lround(height_ * scale)));
}

int Sprite::rasterWidth() const {
  if (!measured_) Rasterise();
  return rasterWidth_;
}

int Sprite::rasterHeight() const {
  if (!measured_) Rasterise();
  return rasterHeight_;
}

void Sprite::DropPixelsKeptInTextures() const {
  if (svgFile_.empty() || !surface_ || !texture_ || !pendingSvg_.empty()) return;
  if (greySurface_ && !greyTexture_) return;  // the grey twin is still to be uploaded
  SDL_FreeSurface(surface_);
  surface_ = nullptr;
  if (greySurface_) SDL_FreeSurface(greySurface_);
  greySurface_ = nullptr;
  const_cast<std::string&>(pendingSvg_) = svgFile_;
}

Sprite::~Sprite() {
  SpritePreparer::Forget(id_);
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
  loader.byKey.clear();
  loader.white.reset();
  // Sprites still held elsewhere stay usable; only their textures go.
  for (const Sprite* s : loader.live) s->DropTextures();
}

void Sprite::ReleaseTextures(SDL_Renderer* renderer) {
  for (const Sprite* s : SpriteLoader::Get().live) {
    if (s->textureOwner_ == renderer) s->DropTextures();
  }
}

void Sprite::DropTextures() const {
  if (texture_) SDL_DestroyTexture(texture_);
  if (greyTexture_) SDL_DestroyTexture(greyTexture_);
  texture_ = greyTexture_ = nullptr;
  textureOwner_ = nullptr;
}

void Sprite::Rasterise() const {
  if (pendingSvg_.empty()) return;
  SDL_Surface* argb = SpritePreparer::Take(id_);
  if (!argb) {
    int w = 0, h = 0;
    RasterSize(w, h);
    argb = RasteriseFile(pendingSvg_, w, h);
  }
  const_cast<std::string&>(pendingSvg_).clear();
  measured_ = true;
  if (!argb) return;  // drawn as nothing, like a picture that failed to load
  surface_ = argb;
  rasterWidth_ = argb->w;
  rasterHeight_ = argb->h;
  opaque_ = PixelOps::IsOpaque(argb);
  solidWhite_ = PixelOps::IsSolidWhite(argb);
}

SDL_Surface* Sprite::Surface(bool greyscale) const {
  Rasterise();
  if (!greyscale) return surface_;
  if (!greySurface_) greySurface_ = PixelOps::Greyscale(surface_);
  return greySurface_;
}

SDL_Texture* Sprite::Texture(SDL_Renderer* renderer, bool greyscale) const {
  if (!renderer) return nullptr;
  if (textureOwner_ == renderer) {
    if (SDL_Texture* made = greyscale ? greyTexture_ : texture_) return made;
  }
  Rasterise();
  if (!surface_) return nullptr;
  if (textureOwner_ != renderer) {
    DropTextures();
    textureOwner_ = renderer;
  }
  SDL_Texture*& slot = greyscale ? greyTexture_ : texture_;
  if (!slot) {
    slot = SDL_CreateTextureFromSurface(renderer, Surface(greyscale));
    if (slot) {
      SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(slot, SDL_ScaleModeLinear);
    }
  }
  return slot;
}

}  // namespace engine
