#pragma once

#include <SDL.h>

#include <optional>

#include "engine/core/Input.h"

namespace app {

// Which of the game's keys an SDL key or game pad button is, and the pad's
// left stick turned into the d-pad's four directions.
class SdlKeyMap {
 public:
  static std::optional<engine::Key> FromKeycode(SDL_Keycode key);
  static std::optional<engine::Key> FromPadButton(Uint8 button);

  // A stick axis moved: the direction keys it now holds and lets go of.
  // Past half way the stick presses the direction; back under a third it lets go.
  struct StickChange {
    std::optional<engine::Key> pressed, released;
  };
  StickChange StickMoved(Uint8 axis, Sint16 value);

 private:
  int x_ = 0, y_ = 0;  // -1, 0, 1 per axis
};

}  // namespace app
