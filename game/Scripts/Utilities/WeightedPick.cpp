#include "Scripts/Utilities/WeightedPick.h"

#include <algorithm>

namespace Utilities {

long WeightedPick::IndexForRoll(const std::vector<int>& weights, long long roll,
                                const std::function<void(long long)>& onStep) {
  for (size_t i = 0; i < weights.size(); ++i) {
    roll -= weights[i];
    if (onStep) onStep(roll);
    if (roll <= 0) return static_cast<long>(i);
  }
  return -1;
}

long long WeightedPick::Total(const std::vector<int>& weights) {
  long long total = 0;
  for (int w : weights) total += w;
  return total;
}

// Counts, for every entry, the rolls that IndexForRoll gives it. With no
// negative weight the picked index never falls as the roll grows, so each
// entry's rolls are one run whose end a binary search finds; with a negative
// weight (data the checker refuses, but a test may build) every roll is tried.
std::vector<double> WeightedPick::Chances(const std::vector<int>& weights) {
  std::vector<double> chances(weights.size(), 0.0);
  if (weights.empty()) return chances;
  const long long total = Total(weights);
  // The draw rolls 0 when the weights add up to nothing.
  const long long rolls = std::max<long long>(total, 1);
  std::vector<long long> counts(weights.size(), 0);
  const bool monotonic = std::none_of(weights.begin(), weights.end(), [](int w) { return w < 0; });
  if (!monotonic) {
    for (long long r = 0; r < rolls; ++r) {
      const long index = IndexForRoll(weights, r);
      if (index >= 0) ++counts[static_cast<size_t>(index)];
    }
  } else {
    long long first = 0;
    while (first < rolls) {
      const long index = IndexForRoll(weights, first);
      if (index < 0) break;
      // The last roll that still picks this index.
      long long lo = first, hi = rolls - 1;
      while (lo < hi) {
        const long long mid = lo + (hi - lo + 1) / 2;
        if (IndexForRoll(weights, mid) == index) {
          lo = mid;
        } else {
          hi = mid - 1;
        }
      }
      counts[static_cast<size_t>(index)] += lo - first + 1;
      first = lo + 1;
    }
  }
  for (size_t i = 0; i < weights.size(); ++i) chances[i] = static_cast<double>(counts[i]) / static_cast<double>(rolls);
  return chances;
}

}  // namespace Utilities
