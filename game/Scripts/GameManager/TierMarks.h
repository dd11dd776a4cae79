#pragma once

#include <string>

#include "Scripts/GameManager/GameTypes.h"

namespace GameManager {

// The mark that tells a tier apart without its colour: a shape and the
// tier's letter, one glyph pair per tier ("● C", "◆ R", "★ E"), shown on
// every card, deck slot and chest beside the tier's colours.
class TierMarks {
 public:
  static std::string Of(WarriorTier tier);
  static std::string Of(ChestType type);
};

}  // namespace GameManager
