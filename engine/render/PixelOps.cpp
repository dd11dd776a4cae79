/*
 * Pixel work on 32-bit ARGB surfaces with straight alpha: conversion, greyscale, resizing,
 * blending, mirroring and two content tests. Rows are read directly as 32-bit words, so surfaces
 * of another format have to go through ToArgb first. The functions that return a surface allocate
 * a new one, which the caller must free, and leave their source alone; BlendOver and Flip change
 * their surface in place. Resizing runs as two one-dimensional passes that share the same table of
 * weights per axis.
 */
#include "engine/render/PixelOps.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine::PixelOps {

namespace {

// The pitch counts bytes and may include padding after the last pixel, so the row offset is added
// before the cast to 32-bit pixels.
inline const std::uint32_t* Row(const SDL_Surface* s, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
}
inline std::uint32_t* Row(SDL_Surface* s, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
}

// One output sample of a 1-D resampling pass: source taps and their weights.
struct Taps {
  // Output i uses the taps from first[i] up to, but not including, first[i + 1].
  std::vector<int> first;      // per output index, offset into index/weight
  std::vector<int> index;
  std::vector<float> weight;
};

// Both sizes must be positive. The weights of one output sample add up to 1 apart from rounding,
// so flat areas keep their value.
Taps MakeTaps(int sourceSize, int targetSize) {
  Taps t;
  t.first.reserve(static_cast<size_t>(targetSize) + 1);
  const double ratio = static_cast<double>(sourceSize) / targetSize;
  for (int i = 0; i < targetSize; ++i) {
    t.first.push_back(static_cast<int>(t.index.size()));
    if (ratio > 1.0) {
      // Shrinking: every source pixel weighs by how much of it the output pixel covers.
      const double lo = i * ratio, hi = (i + 1) * ratio;
      // Shrinking 3 pixels to 2 gives a ratio of 1.5: output 0 covers 0 to 1.5 and takes pixel 0
      // with weight 2/3 and pixel 1 with 1/3.
      for (int s = static_cast<int>(lo); s < sourceSize && s < hi; ++s) {
        const double w = std::min<double>(s + 1, hi) - std::max<double>(s, lo);
        if (w <= 0) continue;
        t.index.push_back(s);
        t.weight.push_back(static_cast<float>(w / ratio));
      }
    } else {
      // Growing: bilinear between the two nearest source centres.
      const double c = (i + 0.5) * ratio - 0.5;
      const int s0 = static_cast<int>(std::floor(c));
      const float f = static_cast<float>(c - s0);
      // At the borders both taps clamp to the same pixel. Growing 2 to 4, output 0 has its centre
      // at -0.25, so pixel 0 is taken twice, with weights 0.25 and 0.75. At equal sizes f is 0 and
      // pixels are copied.
      t.index.push_back(std::clamp(s0, 0, sourceSize - 1));
      t.weight.push_back(1 - f);
      t.index.push_back(std::clamp(s0 + 1, 0, sourceSize - 1));
      t.weight.push_back(f);
    }
  }
  // The closing offset lets the last output sample find its end like the others.
  t.first.push_back(static_cast<int>(t.index.size()));
  return t;
}

}  // namespace

// The result is a separate surface even when the source is already ARGB; the source stays with the
// caller.
SDL_Surface* ToArgb(SDL_Surface* source) {
  if (!source) return nullptr;
  return SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
}

SDL_Surface* NewArgb(int width, int height) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  // Zero is fully transparent black, the starting state for a surface that is blended onto.
  if (s) SDL_FillRect(s, nullptr, 0);
  return s;
}

SDL_Surface* Greyscale(const SDL_Surface* source) {
  SDL_Surface* out = NewArgb(source->w, source->h);
  if (!out) return nullptr;
  for (int y = 0; y < source->h; ++y) {
    const std::uint32_t* in = Row(source, y);
    std::uint32_t* dst = Row(out, y);
    for (int x = 0; x < source->w; ++x) {
      const std::uint32_t p = in[x];
      const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      // Fixed-point weights summing to 1024.
      const std::uint32_t l = (r * 306 + g * 601 + b * 117 + 512) >> 10;
      // Alpha is kept. Pure red gives (255 * 306 + 512) >> 10 = 76, and white stays 255.
      dst[x] = (p & 0xFF000000u) | (l << 16) | (l << 8) | l;
    }
  }
  return out;
}

SDL_Surface* Resample(const SDL_Surface* source, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Surface* out = NewArgb(width, height);
  if (!out) return nullptr;
  const int sw = source->w, sh = source->h;
  const Taps tx = MakeTaps(sw, width), ty = MakeTaps(sh, height);

  // Horizontal pass into premultiplied floats (one row of the source per row here).
  std::vector<float> mid(static_cast<size_t>(width) * sh * 4);
  for (int y = 0; y < sh; ++y) {
    const std::uint32_t* in = Row(source, y);
    float* m = &mid[static_cast<size_t>(y) * width * 4];
    for (int x = 0; x < width; ++x) {
      float a = 0, r = 0, g = 0, b = 0;
      for (int k = tx.first[x]; k < tx.first[x + 1]; ++k) {
        const std::uint32_t p = in[tx.index[k]];
        // Colours are weighted by alpha so that the hidden colour of transparent pixels does not
        // bleed into edges. Opaque red averaged with transparent black gives alpha 127.5, and
        // dividing by it later restores full red instead of a dark one.
        const float pa = static_cast<float>(p >> 24) * tx.weight[k];
        a += pa;
        r += pa * ((p >> 16) & 0xFF);
        g += pa * ((p >> 8) & 0xFF);
        b += pa * (p & 0xFF);
      }
      m[x * 4] = a;
      m[x * 4 + 1] = r;
      m[x * 4 + 2] = g;
      m[x * 4 + 3] = b;
    }
  }
  // Vertical pass and back to straight alpha.
  for (int y = 0; y < height; ++y) {
    std::uint32_t* dst = Row(out, y);
    for (int x = 0; x < width; ++x) {
      float a = 0, r = 0, g = 0, b = 0;
      for (int k = ty.first[y]; k < ty.first[y + 1]; ++k) {
        const float* m = &mid[(static_cast<size_t>(ty.index[k]) * width + x) * 4];
        const float w = ty.weight[k];
        a += m[0] * w;
        r += m[1] * w;
        g += m[2] * w;
        b += m[3] * w;
      }
      // Nearly invisible results become plain zero, which also keeps the division by a below away
      // from zero.
      if (a <= 0.5f) {
        dst[x] = 0;
        continue;
      }
      auto channel = [a](float v) { return static_cast<std::uint32_t>(std::clamp(v / a + 0.5f, 0.0f, 255.0f)); };
      const auto aa = static_cast<std::uint32_t>(std::clamp(a + 0.5f, 0.0f, 255.0f));
      dst[x] = (aa << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
    }
  }
  return out;
}

// The source's top left corner goes to (x, y), which may be negative; only the overlap is visited.
// With x = -3, target column 0 reads source column 3.
void BlendOver(const SDL_Surface* source, SDL_Surface* target, int x, int y) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(target->w, x + source->w), y1 = std::min(target->h, y + source->h);
  for (int ty = y0; ty < y1; ++ty) {
    const std::uint32_t* in = Row(source, ty - y);
    std::uint32_t* out = Row(target, ty);
    for (int tx = x0; tx < x1; ++tx) {
      const std::uint32_t s = in[tx - x];
      const std::uint32_t sa = s >> 24;
      if (sa == 0) continue;
      const std::uint32_t d = out[tx];
      const std::uint32_t da = d >> 24;
      // An opaque source hides the target, and an empty target contributes nothing, so the source
      // pixel is copied exactly without rounding.
      if (sa == 255 || da == 0) {
        out[tx] = s;
        continue;
      }
      // Straight alpha: outA = sA + dA(1 - sA); outC = (sC sA + dC dA (1 - sA)) / outA, in 0..255 units.
      const std::uint32_t dw = da * (255 - sa) / 255;
      // At least 1, since sa is not zero here, and at most 255, so the division is defined and the
      // alpha fits its byte.
      const std::uint32_t oa = sa + dw;
      auto mix = [&](int shift) {
        const std::uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        // Adding oa / 2 rounds to nearest. White at alpha 128 over opaque black: dw = 127, oa =
        // 255, and (255 * 128 + 127) / 255 = 128.
        return ((sc * sa + dc * dw + oa / 2) / oa) << shift;
      };
      out[tx] = (oa << 24) | mix(16) | mix(8) | mix(0);
    }
  }
}

void Flip(SDL_Surface* surface, bool horizontal, bool vertical) {
  if (horizontal) {
    for (int y = 0; y < surface->h; ++y) {
      std::uint32_t* row = Row(surface, y);
      std::reverse(row, row + surface->w);
    }
  }
  if (vertical) {
    std::vector<std::uint32_t> tmp(static_cast<size_t>(surface->w));
    const size_t bytes = tmp.size() * sizeof(std::uint32_t);
    // Stopping at half the height swaps each pair of rows once; going further would undo it. The
    // middle row of an odd height stays put.
    for (int y = 0; y < surface->h / 2; ++y) {
      std::uint32_t* a = Row(surface, y);
      std::uint32_t* b = Row(surface, surface->h - 1 - y);
      std::memcpy(tmp.data(), a, bytes);
      std::memcpy(a, b, bytes);
      std::memcpy(b, tmp.data(), bytes);
    }
  }
}

// Stops at the first pixel that is not fully opaque; a surface without pixels counts as opaque.
bool IsOpaque(const SDL_Surface* surface) {
  for (int y = 0; y < surface->h; ++y) {
    const std::uint32_t* row = Row(surface, y);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] >> 24) != 0xFF) return false;
    }
  }
  return true;
}

bool IsSolidWhite(const SDL_Surface* surface) {
  for (int y = 0; y < surface->h; ++y) {
    const std::uint32_t* row = Row(surface, y);
    for (int x = 0; x < surface->w; ++x) {
      // The whole word is compared, so white with partial alpha does not count.
      if (row[x] != 0xFFFFFFFFu) return false;
    }
  }
  return true;
}

}  // namespace engine::PixelOps
