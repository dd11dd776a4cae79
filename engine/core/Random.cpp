/*
 * Produces the random numbers from four shared state words, which Seed fills and NextU64 advances.
 * The integer and float draws all go through NextU64, so the order of calls decides which number
 * each caller gets.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
// xoshiro256** seeded through splitmix64.
std::uint64_t gState[4];
bool gSeeded = false;

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(std::uint64_t seed) {
  // SplitMix advances seed by reference, so each word gets a different value.
  for (auto& s : gState) s = SplitMix(seed);
  gSeeded = true;
}

std::uint64_t Random::NextU64() {
  if (!gSeeded) Seed(0);
  const std::uint64_t result = Rotl(gState[1] * 5, 7) * 9;
  const std::uint64_t t = gState[1] << 17;
  gState[2] ^= gState[0];
  gState[3] ^= gState[1];
  gState[1] ^= gState[2];
  gState[0] ^= gState[3];
  gState[2] ^= t;
  gState[3] = Rotl(gState[3], 45);
  return result;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened to 64 bits because max - min can exceed the int range.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Rejection keeps the draw unbiased.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // The limit is a multiple of span, so each remainder is equally likely. Range(1, 7) has span 6;
  // a remainder of 5 returns 6.
  std::uint64_t r;
  do {
    r = NextU64();
  } while (r >= limit);
  return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

float Random::value() {
  // 24 random bits over [0, 2^24], so both 0 and 1 can come out.
  const std::uint64_t r = NextU64() % ((1u << 24) + 1);
  return static_cast<float>(r) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine
