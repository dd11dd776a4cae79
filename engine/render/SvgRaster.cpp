/*
 * Reads an SVG stream into an ARGB8888 surface and stretches it in a second step when the
 * library's result is not the size asked for; the caller owns the surface returned.
 */
#include "engine/render/SvgRaster.h"

#include <SDL.h>

#include <string>

#include "engine/render/ImageLibrary.h"
#include "engine/render/PixelOps.h"

namespace engine {

SDL_Surface* SvgRaster::Rasterise(SDL_RWops* source, int width, int height) {
  if (!source) return nullptr;
  std::string error;
  const ImageLibrary* images = ImageLibrary::Load(error);
  if (!images) {
    SDL_RWclose(source);
    SDL_SetError("%s", error.c_str());
    return nullptr;
  }
  SDL_Surface* raw = images->LoadSizedSVG_RW(source, width, height);
  SDL_RWclose(source);
  if (!raw) return nullptr;
  SDL_Surface* argb = PixelOps::ToArgb(raw);
  SDL_FreeSurface(raw);
  if (!argb || width <= 0 || height <= 0 || (argb->w == width && argb->h == height)) return argb;
  SDL_Surface* sized = PixelOps::NewArgb(width, height);
  if (sized) {
    // With blending off, the scaled copy replaces the destination's pixels, alpha included,
    // instead of mixing with them.
    SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(argb, nullptr, sized, nullptr);
  }
  SDL_FreeSurface(argb);
  return sized;
}

}  // namespace engine
