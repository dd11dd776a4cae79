#pragma once

#include <cstdint>

struct SDL_Surface;
struct SDL_Rect;

namespace engine {

// Blends a picture's straight-alpha ARGB8888 pixels onto a 32-bit output
// (ARGB8888 or XRGB8888) with a colour and alpha modulation, as SDL's
// blend mode does (out = src × a + dst × (1 − a), a = src alpha × the
// modulation), but with whole-row integer arithmetic the compiler turns
// into vector code. SDL's own blitter takes a slow pixel-by-pixel path as
// soon as an alpha modulation is set, and every picture of a fading screen
// has one: there this blend costs about what an unmodulated one does.
class AlphaBlender {
 public:
  // Whether Blend can draw from source onto target (both 32-bit, the source with alpha).
  static bool Supports(const SDL_Surface* source, const SDL_Surface* target);
  // Draws the part src of source with its top left at (x, y) of target,
  // within clip (target pixels). tint: the colour and alpha modulation.
  static void Blend(const SDL_Surface* source, const SDL_Rect& src, SDL_Surface* target, int x, int y,
                    const SDL_Rect& clip, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
};

}  // namespace engine
