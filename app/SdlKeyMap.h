#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/core/Input.h"

namespace app {

// Which of the game's keys an SDL key or game pad button is, and the pad's
// left stick turned into the d-pad's four directions.
class SdlKeyMap {
 public:
  static std::optional<engine::Key> FromKeycode(SDL_Keycode key);
  static std::optional<engine::Key> FromPadButton(Uint8 button);

  // A stick axis moved at `now` (seconds): the direction keys it now holds and lets go of.
  // Past half way the stick presses the direction; back under a third it lets
  // go (in between it keeps what it held, so a shaky thumb does not flicker).
  struct StickChange {
    std::optional<engine::Key> pressed, released;
  };
  StickChange StickMoved(Uint8 axis, Sint16 value, double now);
  // The directions the stick has held long enough to press again at `now`
  // (the focus walks on while the stick stays over): first after
  // kRepeatDelay, then every kRepeatInterval; one press per direction
  // however late the call comes.
  std::vector<engine::Key> Repeats(double now);

  static constexpr int kPress = 16384;    // half way
  static constexpr int kRelease = 10923;  // a third
  static constexpr double kRepeatDelay = 0.4;
  static constexpr double kRepeatInterval = 0.15;

 private:
  struct Axis {
    int held = 0;  // -1, 0, 1
    double nextRepeat = 0;
  };
  static engine::Key KeyOf(bool horizontal, int direction);
  Axis x_, y_;
};

}  // namespace app
