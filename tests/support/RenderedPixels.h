#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstring>

#include "engine/render/Renderer.h"

// Pixel checks shared by the renderer tests.
namespace test_support {

// Byte for byte, row by row (pitches may differ).
inline bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
  if (!a || !b || a->w != b->w || a->h != b->h) return false;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch;
    const auto* rb = static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch;
    if (std::memcmp(ra, rb, static_cast<size_t>(a->w) * 4) != 0) return false;
  }
  return true;
}

// What the renderer's output holds now; null when it cannot be read. The
// caller frees it.
inline SDL_Surface* ReadBack(engine::Renderer& renderer) {
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, renderer.outputWidth(), renderer.outputHeight(), 32, SDL_PIXELFORMAT_ARGB8888);
  if (out && SDL_RenderReadPixels(renderer.sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) != 0) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  return out;
}

}  // namespace test_support
