#include "engine/render/ScaledSpriteCache.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/PixelOps.h"
#include "engine/render/Sprite.h"

namespace engine {

ScaledSpriteCache::ScaledSpriteCache(SDL_Renderer* renderer)
    : renderer_(renderer), cache_(kMaxEntries, kMaxBytes, [this](Copy& copy) { Dropped(copy); }) {}

void ScaledSpriteCache::Dropped(const Copy& copy) {
  if (copy.texture) SDL_DestroyTexture(copy.texture);
  if (copy.pixels) SDL_FreeSurface(copy.pixels);
  if (auto it = bytesBySprite_.find(copy.sprite); it != bytesBySprite_.end()) {
    it->second -= std::min(it->second, copy.bytes);
    if (it->second == 0) bytesBySprite_.erase(it);
  }
}

void ScaledSpriteCache::Forget(std::uint64_t spriteId) {
  if (!bytesBySprite_.contains(spriteId)) return;
  cache_.EraseIf([spriteId](const Copy& copy) { return copy.sprite == spriteId; });
}

ScaledSpriteCache::~ScaledSpriteCache() { cache_.Clear(); }

ScaledSpriteCache::Copy* ScaledSpriteCache::Find(const Sprite& sprite, int width, int height, bool flipX, bool flipY,
                                                 bool greyscale) {
  const Key key{sprite.id(), width, height,
                static_cast<std::uint8_t>((flipX ? 1 : 0) | (flipY ? 2 : 0) | (greyscale ? 4 : 0))};
  if (Copy* hit = cache_.Find(key)) return hit;
  SDL_Surface* source = sprite.Surface(greyscale);
  if (!source) return nullptr;
  SDL_Surface* sized = PixelOps::Resample(source, width, height);
  if (!sized) return nullptr;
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
    copy->bytes *= 2;
  }
  return copy->texture;
}

}  // namespace engine
