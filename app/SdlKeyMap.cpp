/*
 * Turns SDL keycodes and pad buttons into game keys by plain lookup, and the left stick into d-pad
 * presses by remembering a held direction per axis. StickMoved sets that direction and its first
 * repeat time, which Repeats then checks and moves on, so both need times from the same clock.
 */
#include "app/SdlKeyMap.h"

namespace app {

using engine::Key;

std::optional<Key> SdlKeyMap::FromKeycode(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Key::Shift;
    case SDLK_1: return Key::Digit1;
    case SDLK_2: return Key::Digit2;
    case SDLK_3: return Key::Digit3;
    case SDLK_4: return Key::Digit4;
    case SDLK_5: return Key::Digit5;
    case SDLK_q: return Key::Q;
    case SDLK_w: return Key::W;
    case SDLK_e: return Key::E;
    case SDLK_r: return Key::R;
    case SDLK_t: return Key::T;
    case SDLK_p: return Key::P;
    case SDLK_x: return Key::X;
    // WindowRunner drops a key that comes back empty, so it reaches neither the game nor the
    // recording.
    default: return std::nullopt;
  }
}

std::optional<Key> SdlKeyMap::FromPadButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return Key::PadA;
    case SDL_CONTROLLER_BUTTON_B: return Key::PadB;
    case SDL_CONTROLLER_BUTTON_X: return Key::PadX;
    case SDL_CONTROLLER_BUTTON_Y: return Key::PadY;
    case SDL_CONTROLLER_BUTTON_START: return Key::PadStart;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::PadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::PadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::PadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::PadRight;
    default: return std::nullopt;
  }
}

Key SdlKeyMap::KeyOf(bool horizontal, int direction) {
  if (horizontal) return direction > 0 ? Key::PadRight : Key::PadLeft;
  // SDL's vertical stick axis grows downwards, so a positive direction is down.
  return direction > 0 ? Key::PadDown : Key::PadUp;
}

SdlKeyMap::StickChange SdlKeyMap::StickMoved(Uint8 axis, Sint16 value, double now) {
  const bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX;
  if (!horizontal && axis != SDL_CONTROLLER_AXIS_LEFTY) return {};
  Axis& state = horizontal ? x_ : y_;
  int direction = state.held;
  // With right held, 12000 matches no branch and keeps it, while 10922 lets go; exactly 16384 does
  // not press yet.
  if (value > kPress) direction = 1;
  else if (value < -kPress) direction = -1;
  else if (value > -kRelease && value < kRelease) direction = 0;
  // Without this return, each small movement of a held stick would push nextRepeat back and could
  // hold off the repeats.
  if (direction == state.held) return {};
  StickChange change;
  // A jump from 20000 to -20000 in one event fills both fields: PadRight released, PadLeft
  // pressed.
  if (state.held != 0) change.released = KeyOf(horizontal, state.held);
  if (direction != 0) change.pressed = KeyOf(horizontal, direction);
  state.held = direction;
  state.nextRepeat = now + kRepeatDelay;
  return change;
}

std::vector<Key> SdlKeyMap::Repeats(double now) {
  std::vector<Key> keys;
  for (const bool horizontal : {true, false}) {
    Axis& state = horizontal ? x_ : y_;
    if (state.held == 0 || now < state.nextRepeat) continue;
    keys.push_back(KeyOf(horizontal, state.held));
    // Counted from now, not from the missed time: due at 10.4 but called at 11.0, it presses once
    // and is next due at 11.15.
    state.nextRepeat = now + kRepeatInterval;
  }
  return keys;
}

}  // namespace app
