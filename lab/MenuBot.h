#pragma once

namespace lab {

class GameLaunch;
class Policy;

// What a player does in the menus, done by taps where the screen shows the
// controls: taps through prize reveals and closes result popups, and follows
// the tutorial by tapping what its overlays point at (playing its battles with
// a bot).
class MenuBot {
 public:
  // Taps through whatever reveal or result popup is shown until none is (at
  // most maxSeconds); whether the screen is clear.
  static bool ClearPopups(GameLaunch& game, double maxSeconds);
  // From the first start to the end of the tutorial; the battle the tutorial's
  // last step starts is left running. False when the tutorial got stuck.
  static bool PlayTutorial(GameLaunch& game, Policy& policy, double maxSeconds);
};

}  // namespace lab
