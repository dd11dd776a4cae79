#pragma once

#include <SDL2/SDL_image.h>

#include <string>

namespace engine {

// The SDL_image functions pictures are read and written with. On the
// desktop the library is loaded the first time a picture is rasterised or
// saved, so a run that draws nothing (headless, most tests and tools) never
// loads it, nor the PNG, JPEG, TIFF and WebP codecs behind it; where it is
// linked in (MERGEKEEP_LINKED_SDL_LIBRARIES) the functions are its own.
// Loading is safe from any thread (the picture workers rasterise too).
struct ImageLibrary {
  // Loads it on first use; null (and why in error) when it cannot be loaded.
  static const ImageLibrary* Load(std::string& error);

  SDL_Surface* (*LoadFile)(const char* file) = nullptr;
  SDL_Surface* (*LoadSizedSVG_RW)(SDL_RWops* source, int width, int height) = nullptr;
  int (*SavePNG_RW)(SDL_Surface* surface, SDL_RWops* destination, int freeDestination) = nullptr;
};

}  // namespace engine
