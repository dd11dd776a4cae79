#include "engine/render/ScaledSpriteCache.h"

#include <SDL.h>

#include "engine/render/PixelOps.h"
#include "engine/render/Sprite.h"

namespace engine {

ScaledSpriteCache::ScaledSpriteCache(SDL_Renderer* renderer)
    : renderer_(renderer), cache_(kMaxEntries, kMaxBytes, [](SDL_Texture*& t) {
        if (t) SDL_DestroyTexture(t);
      }) {}

ScaledSpriteCache::~ScaledSpriteCache() { cache_.Clear(); }

SDL_Texture* ScaledSpriteCache::Get(const Sprite& sprite, int width, int height, bool flipX, bool flipY,
                                    bool greyscale) {
  const Key key{sprite.id(), width, height,
                static_cast<std::uint8_t>((flipX ? 1 : 0) | (flipY ? 2 : 0) | (greyscale ? 4 : 0))};
  if (SDL_Texture** hit = cache_.Find(key)) return *hit;
  SDL_Surface* source = sprite.Surface(greyscale);
  if (!source) return nullptr;
  SDL_Surface* sized = PixelOps::Resample(source, width, height);
  if (!sized) return nullptr;
  PixelOps::Flip(sized, flipX, flipY);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, sized);
  SDL_FreeSurface(sized);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return cache_.Put(key, texture, static_cast<std::size_t>(width) * height * 4);
}

}  // namespace engine
