#include "engine/render/AlphaBlender.h"

#include <SDL.h>

#include <algorithm>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// x / 255 rounded, exact for 0 ≤ x ≤ 255 × 255.
inline std::uint32_t Div255(std::uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// One pixel: the colour and alpha modulation (tr, tg, tb, ta) applied to
// the source, then source over target; targetAlpha composes the target's
// alpha too (an ARGB output), else the result is opaque.
inline std::uint32_t BlendPixel(std::uint32_t s, std::uint32_t d, std::uint32_t tr, std::uint32_t tg,
                                std::uint32_t tb, std::uint32_t ta, bool targetAlpha) {
  const std::uint32_t sr = Div255(((s >> 16) & 0xFF) * tr), sg = Div255(((s >> 8) & 0xFF) * tg);
  const std::uint32_t sb = Div255((s & 0xFF) * tb);
  const std::uint32_t a = Div255((s >> 24) * ta), na = 255 - a;
  const std::uint32_t r = Div255(sr * a + ((d >> 16) & 0xFF) * na);
  const std::uint32_t g = Div255(sg * a + ((d >> 8) & 0xFF) * na);
  const std::uint32_t b = Div255(sb * a + (d & 0xFF) * na);
  const std::uint32_t outA = targetAlpha ? Div255(a * 255 + (d >> 24) * na) : 0xFF;
  return outA << 24 | r << 16 | g << 8 | b;
}

#ifdef __SSE2__
// x / 255 rounded in each 16-bit lane (x ≤ 255 × 255).
inline __m128i Div255x8(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Two pixels as eight 16-bit lanes (B G R A B G R A) blended as BlendPixel does.
inline __m128i BlendTwo(__m128i s, __m128i d, __m128i tint, __m128i alphaLane) {
  s = Div255x8(_mm_mullo_epi16(s, tint));
  // Each pixel's alpha in all four of its lanes; 255 in the alpha lane, so
  // that lane becomes a × 255 + target alpha × (255 − a).
  __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
  const __m128i na = _mm_sub_epi16(_mm_set1_epi16(255), a);
  a = _mm_or_si128(_mm_andnot_si128(alphaLane, a), _mm_and_si128(alphaLane, _mm_set1_epi16(255)));
  return Div255x8(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, na)));
}
#endif

void BlendRow(const std::uint32_t* src, std::uint32_t* dst, int count, std::uint32_t tr, std::uint32_t tg,
              std::uint32_t tb, std::uint32_t ta, bool targetAlpha) {
  int i = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  const __m128i tint = _mm_set_epi16(static_cast<short>(ta), static_cast<short>(tr), static_cast<short>(tg),
                                     static_cast<short>(tb), static_cast<short>(ta), static_cast<short>(tr),
                                     static_cast<short>(tg), static_cast<short>(tb));
  const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i opaque = targetAlpha ? zero : _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  // Most of a picture is wholly clear or wholly opaque (a card's corners and
  // face): four clear pixels leave the output as it is, and four opaque ones
  // drawn without modulation replace it, with no arithmetic.
  const bool plain = tr == 255 && tg == 255 && tb == 255 && ta == 255;
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i alpha = _mm_and_si128(s, alphaBits);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
    if (plain && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBits)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i lo = BlendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint, alphaLane);
    const __m128i hi = BlendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint, alphaLane);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
  }
#endif
  for (; i < count; ++i) dst[i] = BlendPixel(src[i], dst[i], tr, tg, tb, ta, targetAlpha);
}

bool Is32BitRgb(const SDL_Surface* s) {
  return s && (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888);
}

}  // namespace

bool AlphaBlender::Supports(const SDL_Surface* source, const SDL_Surface* target) {
  return source && source->format->format == SDL_PIXELFORMAT_ARGB8888 && Is32BitRgb(target);
}

void AlphaBlender::Blend(const SDL_Surface* source, const SDL_Rect& src, SDL_Surface* target, int x, int y,
                         const SDL_Rect& clip, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  if (!Supports(source, target) || a == 0) return;
  // The part of the source inside it, the clip and the target.
  const int sx0 = std::max(src.x, 0), sy0 = std::max(src.y, 0);
  const int sx1 = std::min(src.x + src.w, source->w), sy1 = std::min(src.y + src.h, source->h);
  int x0 = x + (sx0 - src.x), y0 = y + (sy0 - src.y);
  int x1 = x0 + (sx1 - sx0), y1 = y0 + (sy1 - sy0);
  const int cx0 = std::max(clip.x, 0), cy0 = std::max(clip.y, 0);
  const int cx1 = std::min(clip.x + clip.w, target->w), cy1 = std::min(clip.y + clip.h, target->h);
  const int ox0 = std::max(x0, cx0), oy0 = std::max(y0, cy0);
  x1 = std::min(x1, cx1);
  y1 = std::min(y1, cy1);
  if (ox0 >= x1 || oy0 >= y1) return;
  const int count = x1 - ox0;
  const int fromX = sx0 + (ox0 - x0);
  const bool targetAlpha = target->format->format == SDL_PIXELFORMAT_ARGB8888;
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  for (int row = oy0; row < y1; ++row) {
    const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(source->pixels) +
                                                               (sy0 + row - y0) * source->pitch) + fromX;
    auto* onto = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) + row * target->pitch) + ox0;
    BlendRow(from, onto, count, r, g, b, a, targetAlpha);
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

}  // namespace engine
