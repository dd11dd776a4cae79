#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/render/LruCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Sprite;

// The software renderer blends an unscaled copy several times faster than a
// scaled or mirrored one, so on that path each sprite is kept ready at every
// pixel size and mirroring it is drawn at (units of one kind share one).
// The copies are pixels the renderer blends onto its output itself; one
// drawn rotated also gets a texture. Entries are made on first use and
// forgotten least recently used first. Where the renderer draws a frame
// again once it is complete (SetMakeOnWorkers) and the picture workers run
// (SpritePreparer), a copy of an SVG picture beyond what one frame may
// resample on the spot (kHerePixelsPerFrame) is drawn from the SVG at its
// size on a worker instead: until it is ready Get gives null (the frame
// draws it as nothing and waiting() says so), so no frame resamples a
// popup's or a screen's pictures while the player waits.
// The copies count in the pictures' budget (bytesFor): with their picture,
// going with it when it is evicted (Forget), or, for a picture that keeps
// its pixels, on their own, going alone (Forget too) and made again from its
// pixels when it is drawn at that size once more. kMaxBytes only backs that up.
class ScaledSpriteCache {
 public:
  static constexpr std::size_t kMaxEntries = 1024;
  static constexpr std::size_t kMaxBytes = 48u << 20;
  // The copies resampled on the spot in one frame, in pixels (a few cards).
  static constexpr long kHerePixelsPerFrame = 32L * 1024;

  explicit ScaledSpriteCache(SDL_Renderer* renderer);
  ~ScaledSpriteCache();

  // Pixels (ARGB8888) of exactly width × height; null when they cannot be made.
  SDL_Surface* Get(const Sprite& sprite, int width, int height, bool flipX, bool flipY, bool greyscale);
  // The same copy as a texture of the renderer (for rotated drawing).
  SDL_Texture* GetTexture(const Sprite& sprite, int width, int height, bool flipX, bool flipY, bool greyscale);
  void Clear() { cache_.Clear(); }
  std::size_t size() const { return cache_.size(); }
  // The bytes of the copies made of a picture.
  std::size_t bytesFor(std::uint64_t spriteId) const {
    auto it = bytesBySprite_.find(spriteId);
    return it == bytesBySprite_.end() ? 0 : it->second;
  }
  // Frees every copy of a picture.
  void Forget(std::uint64_t spriteId);
  // A frame begins: its copies made on the spot start from none, and it waits for none yet.
  void NextFrame() {
    madeHere_ = 0;
    waiting_ = false;
  }
  void SetMakeOnWorkers(bool on) { onWorkers_ = on; }
  // A copy asked for since NextFrame was still being made on a worker.
  bool waiting() const { return waiting_; }

 private:
  struct Key {
    std::uint64_t sprite;
    int width, height;
    std::uint8_t flags;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      std::uint64_t h = k.sprite * 0x9E3779B97F4A7C15ull;
      h ^= (static_cast<std::uint64_t>(k.width) << 32 | static_cast<std::uint32_t>(k.height)) + (h << 6) + (h >> 2);
      h ^= k.flags + (h << 6) + (h >> 2);
      return static_cast<std::size_t>(h);
    }
  };
  struct Copy {
    SDL_Surface* pixels;
    SDL_Texture* texture;  // made when first drawn rotated
    std::uint64_t sprite;
    std::size_t bytes;
  };
  void Dropped(const Copy& copy);
  // The copy from a worker, drawn from the picture's SVG at its size; null
  // while it is being made (or when it must be made here).
  SDL_Surface* FromWorker(const Sprite& sprite, const Key& key, bool& ready);
  Copy* Find(const Sprite& sprite, int width, int height, bool flipX, bool flipY, bool greyscale);
  SDL_Renderer* renderer_;
  bool onWorkers_ = false;
  long madeHere_ = 0;
  bool waiting_ = false;
  std::unordered_map<std::uint64_t, std::uint64_t> asked_;  // worker job -> its sprite
  std::unordered_map<std::uint64_t, std::size_t> bytesBySprite_;
  LruCache<Key, Copy, KeyHash> cache_;
};

}  // namespace engine
