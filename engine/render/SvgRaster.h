#pragma once

struct SDL_RWops;
struct SDL_Surface;

namespace engine {

// An SVG picture drawn into ARGB8888 pixels of exactly width × height (0 × 0:
// the size the picture declares). The rasteriser keeps the picture's aspect,
// so a picture of another shape is stretched to the size asked for, which is
// the size everyone measured the sprite with. Null when it cannot be read.
// The sprites use it, and so does the browser build's rasterising worker,
// which must draw the very same pixels.
class SvgRaster {
 public:
  // Reads from source and closes it.
  static SDL_Surface* Rasterise(SDL_RWops* source, int width, int height);
};

}  // namespace engine
