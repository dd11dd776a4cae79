// Hiring warriors in battle and the weighted draw it shares with the chests.

#include <stdexcept>

#include "Scripts/GameManager/GameManagerController.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"

namespace GameManager {

// r starts in 0 .. total - 1 and an entry is taken once r has dropped to 0 or
// below, so the first entry wins one outcome more than its weight and the last
// one less. Chest types and card tiers have always been drawn this way; the
// balance data is tuned with it.
size_t GameManagerController::DrawWeightedIndex(const std::vector<int>& weights) {
  int total = 0;
  for (int w : weights) total += w;
  engine::Debug::Log("chest type allChances " + std::to_string(total));
  int r = total > 0 ? engine::Random::Range(0, total) : 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    r -= weights[i];
    engine::Debug::Log("chest type randomChance " + std::to_string(r));
    if (r <= 0) return i;
  }
  throw std::logic_error("No valid chance found.");
}

}  // namespace GameManager
