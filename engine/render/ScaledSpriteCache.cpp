/*
 * Turns a sprite into pixels of exactly the size, mirroring and greyness asked for, and keeps the
 * result for later draws. Get and GetTexture both go through Find, which looks in the cache, then
 * tries a worker, then resamples the sprite's own surface. Whatever its source, a copy is flipped
 * and set to blend before it is cached. bytesBySprite_ follows what the cached copies hold, and
 * asked_ the worker jobs not yet collected.
 */
#include "engine/render/ScaledSpriteCache.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/PixelOps.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpritePreparer.h"

namespace engine {

ScaledSpriteCache::ScaledSpriteCache(SDL_Renderer* renderer)
    : renderer_(renderer), cache_(kMaxEntries, kMaxBytes, [this](Copy& copy) { Dropped(copy); }) {}

void ScaledSpriteCache::Dropped(const Copy& copy) {
  if (copy.texture) SDL_DestroyTexture(copy.texture);
  if (copy.pixels) SDL_FreeSurface(copy.pixels);
  if (auto it = bytesBySprite_.find(copy.sprite); it != bytesBySprite_.end()) {
    // Clamped because the count is unsigned and would wrap below zero. A sprite whose count
    // reaches zero loses its entry, which lets Forget skip the cache scan.
    it->second -= std::min(it->second, copy.bytes);
    if (it->second == 0) bytesBySprite_.erase(it);
  }
}

// Jobs still asked for are dropped as well as finished copies, since a sprite can have either
// without the other.
void ScaledSpriteCache::Forget(std::uint64_t spriteId) {
  for (auto it = asked_.begin(); it != asked_.end();) {
    if (it->second != spriteId) {
      ++it;
      continue;
    }
    SpritePreparer::Forget(it->first);
    it = asked_.erase(it);
  }
  if (!bytesBySprite_.contains(spriteId)) return;
  cache_.EraseIf([spriteId](const Copy& copy) { return copy.sprite == spriteId; });
}

ScaledSpriteCache::~ScaledSpriteCache() {
  for (const auto& [job, sprite] : asked_) SpritePreparer::Forget(job);
  cache_.Clear();
}

SDL_Surface* ScaledSpriteCache::FromWorker(const Sprite& sprite, const Key& key, bool& ready) {
  ready = true;
  const long pixels = static_cast<long>(key.width) * key.height;
  // With workers usable and an SVG sprite, two 128×128 copies (16384 pixels each) exactly fill the
  // 32768 allowed here; a third in that frame goes to a worker.
  if (!onWorkers_ || !SpritePreparer::running() || sprite.svgFile().empty() || madeHere_ + pixels <= kHerePixelsPerFrame) {
    return nullptr;
  }
  // Sprites poll the same workers under their plain ids, so the kOtherJob bits mark this number as
  // a copy's job.
  const std::uint64_t job = (KeyHash{}(key) & ~SpritePreparer::kOtherJob) | SpritePreparer::kOtherJob;
  SpritePreparer::Prepared prepared;
  if (!SpritePreparer::Poll(job, sprite.svgFile(), key.width, key.height, prepared)) {
    asked_[job] = sprite.id();
    ready = false;
    return nullptr;
  }
  asked_.erase(job);
  SDL_Surface* sized = prepared.pixels;
  // Failed, or another copy's job of the same number: made here after all.
  if (sized && (sized->w != key.width || sized->h != key.height)) {
    SDL_FreeSurface(sized);
    sized = nullptr;
  }
  // The worker is not told about greyscale, so the grey version is made here; Find does the
  // flipping.
  if (sized && (key.flags & 4)) {
    SDL_Surface* grey = PixelOps::Greyscale(sized);
    SDL_FreeSurface(sized);
    sized = grey;
  }
  return sized;
}

ScaledSpriteCache::Copy* ScaledSpriteCache::Find(const Sprite& sprite, int width, int height, bool flipX, bool flipY,
                                                 bool greyscale) {
  // Mirrored in x and grey gives 1 | 4 = 5.
  const Key key{sprite.id(), width, height,
                static_cast<std::uint8_t>((flipX ? 1 : 0) | (flipY ? 2 : 0) | (greyscale ? 4 : 0))};
  if (Copy* hit = cache_.Find(key)) return hit;
  bool ready = true;
  SDL_Surface* sized = FromWorker(sprite, key, ready);
  if (!ready) {
    waiting_ = true;
    return nullptr;
  }
  if (!sized) {
    SDL_Surface* source = sprite.Surface(greyscale);
    // Failures are not cached, so the next draw tries again.
    if (!source) return nullptr;
    sized = PixelOps::Resample(source, width, height);
    if (!sized) return nullptr;
    madeHere_ += static_cast<long>(width) * height;
  }
  PixelOps::Flip(sized, flipX, flipY);
  SDL_SetSurfaceBlendMode(sized, SDL_BLENDMODE_BLEND);
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  bytesBySprite_[sprite.id()] += bytes;
  return &cache_.Put(key, Copy{sized, nullptr, sprite.id(), bytes}, bytes);
}

SDL_Surface* ScaledSpriteCache::Get(const Sprite& sprite, int width, int height, bool flipX, bool flipY,
                                    bool greyscale) {
  Copy* copy = Find(sprite, width, height, flipX, flipY, greyscale);
  return copy ? copy->pixels : nullptr;
}

SDL_Texture* ScaledSpriteCache::GetTexture(const Sprite& sprite, int width, int height, bool flipX, bool flipY,
                                           bool greyscale) {
  Copy* copy = Find(sprite, width, height, flipX, flipY, greyscale);
  if (!copy) return nullptr;
  if (!copy->texture) {
    copy->texture = SDL_CreateTextureFromSurface(renderer_, copy->pixels);
    if (!copy->texture) return nullptr;
    SDL_SetTextureBlendMode(copy->texture, SDL_BLENDMODE_BLEND);
    // The texture is a second copy of the pixels.
    bytesBySprite_[copy->sprite] += copy->bytes;
    // Dropped subtracts this figure, so it must match what was added: a 100×50 copy counts 20000
    // bytes, 40000 with its texture.
    copy->bytes *= 2;
  }
  return copy->texture;
}

}  // namespace engine
