#pragma once

#include <cstdint>

namespace engine {

// The one seeded generator of the game (the --seed option). Its own
// distributions, so the same seed gives the same numbers on every build.
class Random {
 public:
  static void Seed(std::uint64_t seed);
  // min inclusive, max exclusive; max <= min returns min.
  static int Range(int min, int max);
  // both ends inclusive.
  static float Range(float min, float max);
  // in [0, 1], both ends inclusive.
  static float value();
  static std::uint64_t NextU64();
};

}  // namespace engine
