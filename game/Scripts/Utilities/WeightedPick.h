#pragma once

#include <functional>
#include <vector>

namespace Utilities {

// The weighted pick every random choice of the game makes (chest types, card
// tiers, summons), and the chances it gives each entry, worked out from the
// same rule so that what the odds popups show is what the draws do.
//
// A roll r in 0 .. total - 1 walks the entries in order, subtracting each
// weight, and takes the first entry at which r has dropped to 0 or below. The
// first entry therefore wins one roll more than its weight and the last one
// less; the balance data is tuned with this rule.
class WeightedPick {
 public:
  // The entry the roll picks, -1 when there is none (no entries). onStep sees
  // the roll after each subtraction.
  static long IndexForRoll(const std::vector<int>& weights, long long roll,
                           const std::function<void(long long)>& onStep = {});
  // Sum of the weights (the number of rolls when none is negative).
  static long long Total(const std::vector<int>& weights);
  // Each entry's share of the rolls: what a pick gives it in the long run.
  // All zero when there are no entries.
  static std::vector<double> Chances(const std::vector<int>& weights);
};

}  // namespace Utilities
