#include "Scripts/GameManager/TierMarks.h"

namespace GameManager {

std::string TierMarks::Of(WarriorTier tier) {
  switch (tier) {
    case WarriorTier::Common: return "\u25CF C";
    case WarriorTier::Rare: return "\u25C6 R";
    case WarriorTier::Epic: return "\u2605 E";
  }
  return "?";
}

// Chest types follow the tiers of the same name.
std::string TierMarks::Of(ChestType type) { return Of(static_cast<WarriorTier>(static_cast<int>(type))); }

}  // namespace GameManager
