#pragma once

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

  // Null when the path is refused or no file exists; loading never logs.
  static SpritePtr Load(const std::string& resourcePath);
  // A sprite made in memory (a solid square), e.g. for flat UI panels.
  static SpritePtr White();
  // Drops every cached sprite and texture (renderer teardown, tests).
  static void ClearCache();

  const std::string& path() const { return path_; }
  int width() const { return width_; }
  int height() const { return height_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  Vector2 pivot() const { return pivot_; }  // 0..1 from the bottom left
  // Size in world units at scale 1.
  Vector2 worldSize() const { return {width_ / pixelsPerUnit_, height_ / pixelsPerUnit_}; }

  // Backend: textures for the given renderer, made on first use.
  SDL_Texture* Texture(SDL_Renderer* renderer, bool greyscale) const;

 private:
  Sprite() = default;
  friend struct SpriteLoader;
  std::string path_;
  int width_ = 0, height_ = 0;
  float pixelsPerUnit_ = 100;
  Vector2 pivot_{0.5f, 0.5f};
  SDL_Surface* surface_ = nullptr;
  mutable SDL_Surface* greySurface_ = nullptr;
  mutable SDL_Renderer* textureOwner_ = nullptr;
  mutable SDL_Texture* texture_ = nullptr;
  mutable SDL_Texture* greyTexture_ = nullptr;
};

}  // namespace engine
