/*
 * Blends a 40×30 picture onto a 64×48 target twice, once with AlphaBlender and once with SDL's
 * software blit, and compares the two results pixel by pixel. The pictures come from a seeded
 * generator, so a target can be made again to show what it held before the blend. A second test
 * checks which surface formats the blender accepts. The helpers read and write pixels as 32-bit
 * words, so they fit only surfaces with four bytes a pixel.
 */
#include "engine/render/AlphaBlender.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

using engine::AlphaBlender;

namespace {

// The same size, format and seed give the same pixels, which the blend test relies on to rebuild a
// target. The caller frees the surface.
SDL_Surface* Noise(int w, int h, Uint32 format, std::uint32_t seed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      // Unsigned arithmetic wraps at 32 bits, so the sequence is well defined: seed 5 makes the
      // first pixel 1022226848.
      seed = seed * 1664525u + 1013904223u;
      row[x] = seed;
    }
  }
  return s;
}

// A picture as most are: clear around a shape with an opaque inside and a
// soft edge, runs of each longer than the blender's four pixels at a time,
// and the noise's colours.
SDL_Surface* Shape(int w, int h, std::uint32_t seed) {
  SDL_Surface* s = Noise(w, h, SDL_PIXELFORMAT_ARGB8888, seed);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      // The distance to the nearest border picks the alpha. In row 15 of a 40×30 picture, x = 2 is
      // clear, x = 3 and 4 are half opaque, and x = 5 to 34 are opaque.
      const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
      const std::uint32_t a = edge < 3 ? 0u : edge < 5 ? 0x80u : 0xFFu;
      // Clear pixels keep their noise colour, so a blend that let it through would show up in the
      // comparison.
      row[x] = (row[x] & 0xFFFFFFu) | a << 24;
    }
  }
  return s;
}

// The pitch counts bytes and x counts pixels, so the row is found before the cast to 32-bit words.
// Nothing checks the bounds.
std::uint32_t At(const SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch)[x];
}

// Gives the largest gap in one channel, not a sum: 0x10203040 against 0x00203341 is 3, or 16 with
// alpha.
int ChannelDifference(std::uint32_t a, std::uint32_t b, bool withAlpha) {
  int worst = 0;
  for (int shift = 0; shift < (withAlpha ? 32 : 24); shift += 8) {
    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  }
  return worst;
}

// The part is in source coordinates, the position and clip in the target's. A tint of four 255s
// means no modulation.
struct BlendCase {
  std::string name;
  Uint32 targetFormat;
  SDL_Color tint;  // colour and alpha modulation
  SDL_Rect part;   // of the 40×30 source
  int x, y;        // where its top left lands
  SDL_Rect clip;
  bool shape = false;  // a shape's picture instead of noise
};

// The blend puts the same pixels as SDL's own blit with the same modulation
// (within SDL's rounding), and nothing outside the clip, the part and the target.
TEST(AlphaBlenderTest, BlendsAsSdlDoesWithinTheClip) {
  const BlendCase cases[] = {
      {"half alpha onto the window's format", SDL_PIXELFORMAT_RGB888, {255, 255, 255, 128}, {0, 0, 40, 30}, 5, 6,
       {0, 0, 64, 48}},
      {"tinted and faded", SDL_PIXELFORMAT_RGB888, {200, 90, 30, 77}, {0, 0, 40, 30}, 5, 6, {0, 0, 64, 48}},
      {"full alpha, no modulation", SDL_PIXELFORMAT_RGB888, {255, 255, 255, 255}, {0, 0, 40, 30}, 5, 6,
       {0, 0, 64, 48}},
      {"onto an output with alpha", SDL_PIXELFORMAT_ARGB8888, {255, 255, 255, 200}, {0, 0, 40, 30}, 5, 6,
       {0, 0, 64, 48}},
      {"clipped on every side", SDL_PIXELFORMAT_RGB888, {255, 255, 255, 128}, {0, 0, 40, 30}, 5, 6,
       {10, 12, 20, 10}},
      {"past the target's edges", SDL_PIXELFORMAT_RGB888, {255, 255, 255, 128}, {0, 0, 40, 30}, -7, 30,
       {-50, -50, 500, 500}},
      {"a part of the source", SDL_PIXELFORMAT_RGB888, {255, 255, 255, 180}, {8, 4, 20, 13}, 30, 2,
       {0, 0, 64, 48}},
      {"a shape unmodulated", SDL_PIXELFORMAT_RGB888, {255, 255, 255, 255}, {0, 0, 40, 30}, 5, 6, {0, 0, 64, 48},
       true},
      {"a shape unmodulated onto an output with alpha", SDL_PIXELFORMAT_ARGB8888, {255, 255, 255, 255},
       {0, 0, 40, 30}, 3, 1, {0, 0, 64, 48}, true},
      {"a shape fading", SDL_PIXELFORMAT_RGB888, {255, 255, 255, 90}, {0, 0, 40, 30}, 5, 6, {0, 0, 64, 48}, true},
      {"a shape tinted", SDL_PIXELFORMAT_RGB888, {120, 255, 60, 255}, {0, 0, 40, 30}, 6, 7, {0, 0, 64, 48}, true},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Surface* source = c.shape ? Shape(40, 30, 11) : Noise(40, 30, SDL_PIXELFORMAT_ARGB8888, 11);
    SDL_Surface* ours = Noise(64, 48, c.targetFormat, 5);
    // The copy must be taken before the blend, so that both blits start from the same target.
    SDL_Surface* theirs = SDL_ConvertSurfaceFormat(ours, c.targetFormat, 0);
    ASSERT_TRUE(AlphaBlender::Supports(source, ours));
    AlphaBlender::Blend(source, c.part, ours, c.x, c.y, c.clip, c.tint.r, c.tint.g, c.tint.b, c.tint.a);

    // SDL reads the modulation from the source surface, while the blender was given it as
    // arguments.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(source, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetSurfaceAlphaMod(source, c.tint.a);
    SDL_SetClipRect(theirs, &c.clip);
    // SDL ignores the width and height here and writes the clipped rectangle back, so it gets a
    // local.
    SDL_Rect part = c.part, at{c.x, c.y, 0, 0};
    SDL_BlitSurface(source, &part, theirs, &at);

    // RGB888 leaves the top byte unused, so a difference there doesn't count.
    const bool withAlpha = c.targetFormat == SDL_PIXELFORMAT_ARGB8888;
    int worst = 0, changedOutside = 0;
    SDL_Surface* untouched = Noise(64, 48, c.targetFormat, 5);
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) {
        worst = std::max(worst, ChannelDifference(At(ours, x, y), At(theirs, x, y), withAlpha));
        // The ends are exclusive: for the case clipped on every side, x runs from 10 to 29 and y
        // from 12 to 21. The loops already stay within the target.
        const bool inside = x >= std::max(c.clip.x, c.x) && x < std::min(c.clip.x + c.clip.w, c.x + c.part.w) &&
                            y >= std::max(c.clip.y, c.y) && y < std::min(c.clip.y + c.clip.h, c.y + c.part.h);
        if (!inside && At(ours, x, y) != At(untouched, x, y)) ++changedOutside;
      }
    }
    // SDL divides by 256 where the blender rounds x / 255: they part by a few levels at most.
    EXPECT_LE(worst, 3);
    EXPECT_EQ(changedOutside, 0);
    for (SDL_Surface* s : {source, ours, theirs, untouched}) SDL_FreeSurface(s);
  }
}

// The accepted pair comes first, and each refusal then changes one argument of it: a 16-bit
// target, a source with red and blue swapped, no source.
TEST(AlphaBlenderTest, RefusesFormatsItCannotBlend) {
  SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* rgb565 = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 16, SDL_PIXELFORMAT_RGB565);
  SDL_Surface* abgr = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888);
  EXPECT_TRUE(AlphaBlender::Supports(argb, argb));
  EXPECT_FALSE(AlphaBlender::Supports(argb, rgb565));
  EXPECT_FALSE(AlphaBlender::Supports(abgr, argb));
  EXPECT_FALSE(AlphaBlender::Supports(nullptr, argb));
  for (SDL_Surface* s : {argb, rgb565, abgr}) SDL_FreeSurface(s);
}

}  // namespace
