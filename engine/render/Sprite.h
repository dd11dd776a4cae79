#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

// A picture loaded from Resources/ by path without extension (".svg" first,
// then ".png"), kept once per path. Its grey-scale twin is made on first use.
// Pixel size is the file's size; one world unit is pixelsPerUnit pixels.
class Sprite {
 public:
  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  // Null when the path is refused or no file exists; loading never logs.
  static SpritePtr Load(const std::string& resourcePath);
  // An SVG rasterised to fit width × height pixels (aspect kept) for a crisper
  // picture at that size; its world size stays the file's. PNGs load as Load does.
  static SpritePtr LoadSized(const std::string& resourcePath, int width, int height);
  // A sprite made in memory (a solid square), e.g. for flat UI panels.
  static SpritePtr White();
  // Drops every cached sprite and texture (renderer teardown, tests).
  static void ClearCache();
  // Called by a renderer that is going away: frees the textures made for it.
  static void ReleaseTextures(SDL_Renderer* renderer);

  const std::string& path() const { return path_; }
  int width() const { return width_; }
  int height() const { return height_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  Vector2 pivot() const { return pivot_; }  // 0..1 from the bottom left
  // Size in world units at scale 1.
  Vector2 worldSize() const { return {width_ / pixelsPerUnit_, height_ / pixelsPerUnit_}; }
  // Every pixel fully opaque: drawn without blending when untinted.
  bool opaque() const {
    Rasterise();
    return opaque_;
  }
  // A uniform white picture (White()): drawn as a filled rectangle.
  bool solidWhite() const {
    Rasterise();
    return solidWhite_;
  }
  // Unique for the process's lifetime; renderers key their caches on it.
  std::uint64_t id() const { return id_; }

  // Backend: the pixels (ARGB8888), the grey twin made on first use.
  SDL_Surface* Surface(bool greyscale) const;
  // Backend: textures for the given renderer, made on first use.
  SDL_Texture* Texture(SDL_Renderer* renderer, bool greyscale) const;

 private:
  Sprite() = default;
  friend struct SpriteLoader;
  void DropTextures() const;
  // An SVG whose size its header gives is only drawn into pixels when first
  // needed, so a headless run that never draws never pays for it.
  void Rasterise() const;
  std::string path_;
  int width_ = 0, height_ = 0;
  float pixelsPerUnit_ = 100;
  Vector2 pivot_{0.5f, 0.5f};
  mutable bool opaque_ = false;
  mutable bool solidWhite_ = false;
  std::uint64_t id_ = 0;
  mutable SDL_Surface* surface_ = nullptr;
  std::string pendingSvg_;  // the file still to rasterise, empty once done
  mutable SDL_Surface* greySurface_ = nullptr;
  mutable SDL_Renderer* textureOwner_ = nullptr;
  mutable SDL_Texture* texture_ = nullptr;
  mutable SDL_Texture* greyTexture_ = nullptr;
};

}  // namespace engine
