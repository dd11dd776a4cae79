#include "engine/render/SvgRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/PixelOps.h"

namespace engine {

SDL_Surface* SvgRaster::Rasterise(SDL_RWops* source, int width, int height) {
  if (!source) return nullptr;
  SDL_Surface* raw = IMG_LoadSizedSVG_RW(source, width, height);
  SDL_RWclose(source);
  if (!raw) return nullptr;
  SDL_Surface* argb = PixelOps::ToArgb(raw);
  SDL_FreeSurface(raw);
  if (!argb || width <= 0 || height <= 0 || (argb->w == width && argb->h == height)) return argb;
  SDL_Surface* sized = PixelOps::NewArgb(width, height);
  if (sized) {
    SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(argb, nullptr, sized, nullptr);
  }
  SDL_FreeSurface(argb);
  return sized;
}

}  // namespace engine
