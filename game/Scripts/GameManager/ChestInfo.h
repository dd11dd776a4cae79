#pragma once

#include "Scripts/GameManager/GameTypes.h"

namespace GameManager {

// The summary of a chest type that the battle screen shows before a chest is started.
struct ChestInfo {
  GameManager::ChestType ChestType = GameManager::ChestType::Common;
  int MinCoins = 0;
  int MaxCoins = 0;
  int MinCards = 0;
  int MaxCards = 0;
  int MinutesToOpen = 0;
};

}  // namespace GameManager
