#pragma once

#include "Scripts/GameManager/GameTypes.h"
#include "Scripts/Utilities/TimeSpan.h"

namespace GameManager {

// What GetChestSlotStatus reports for a taken slot.
struct ChestSlotStatus {
  bool isUnlocked = false;  // the open time has passed: ready to collect
  bool isRunning = false;   // the timer runs
  Utilities::TimeSpan remainingTime;
  GameManager::ChestType chestType = GameManager::ChestType::Common;
};

}  // namespace GameManager
