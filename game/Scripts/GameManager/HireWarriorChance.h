#pragma once

#include <string>

#include "Scripts/GameManager/GameTypes.h"

namespace GameManager {

// One summon candidate of a tier's chance list.
struct HireWarriorChance {
  std::string warriorID;
  int chanceWeight = 0;
  WarriorTier tierOfWarrior = WarriorTier::Common;
};

}  // namespace GameManager
