// The browser build's rasterising worker (raster.js, a module of its own in a
// Web Worker): draws the pictures the game will show, beside the game's
// thread, as the desktop's worker threads do. A page without shared memory
// has no threads, but it has workers that talk by messages.
// Asked: width, height (two int32) and the SVG file's bytes. Answers: width,
// height, flags (bit 0 drawn, bit 1 opaque, bit 2 solid white) and the ARGB8888
// pixels, row after row.
#include <SDL.h>
#include <emscripten.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/PixelOps.h"
#include "engine/render/SvgRaster.h"

extern "C" EMSCRIPTEN_KEEPALIVE void mk_raster(char* data, int size) {
  std::int32_t header[3] = {0, 0, 0};
  SDL_Surface* pixels = nullptr;
  if (size >= 8) {
    std::int32_t asked[2];
    std::memcpy(asked, data, sizeof asked);
    pixels = engine::SvgRaster::Rasterise(SDL_RWFromConstMem(data + 8, size - 8), asked[0], asked[1]);
  }
  std::vector<char> answer(sizeof header);
  if (pixels) {
    header[0] = pixels->w;
    header[1] = pixels->h;
    header[2] = 1 | (engine::PixelOps::IsOpaque(pixels) ? 2 : 0) | (engine::PixelOps::IsSolidWhite(pixels) ? 4 : 0);
    const std::size_t row = static_cast<std::size_t>(pixels->w) * 4;
    answer.resize(sizeof header + row * pixels->h);
    for (int y = 0; y < pixels->h; ++y) {
      std::memcpy(answer.data() + sizeof header + row * y, static_cast<const char*>(pixels->pixels) + pixels->pitch * y,
                  row);
    }
    SDL_FreeSurface(pixels);
  }
  std::memcpy(answer.data(), header, sizeof header);
  emscripten_worker_respond(answer.data(), static_cast<int>(answer.size()));
}
