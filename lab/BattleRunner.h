#pragma once

#include "lab/BattleOutcome.h"

namespace lab {

class GameLaunch;
class Policy;

// Plays one battle in a launched game standing at the battle tab: taps
// BATTLE, lets the bot act after every logic step until the boss or the
// tower falls (or maxSeconds of battle pass: then the outcome says it did not
// end), and reads the outcome. With collect, it also waits for the end
// popup and taps COLLECT, so the game is back at the menu with the battle's
// coins and chest stored, as a player leaves it.
class BattleRunner {
 public:
  static constexpr double kDefaultMaxSeconds = 3600;
  static BattleOutcome Play(GameLaunch& game, Policy& policy, double maxSeconds, bool collect);
  // The same for a battle already running (the tutorial's, started by its own steps).
  static BattleOutcome Finish(GameLaunch& game, Policy& policy, double maxSeconds, bool collect);
};

}  // namespace lab
