#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

// The keyboard's keys and the game pad's buttons the game reads. A pad
// button also presses the key it stands for (see Input::PressKey): A is
// Return, B is Escape (back), the d-pad (and the stick) are the arrows.
enum class Key {
  Escape, F11, Space, Return, Backspace,
  Tab, Up, Down, Left, Right, Shift,
  Digit1, Digit2, Digit3, Digit4, Digit5,
  Q, W, E, R, T, P, X,
  PadA, PadB, PadX, PadY, PadStart, PadUp, PadDown, PadLeft, PadRight,
  Count
};

// Keys and the pointer as this frame saw them. The runner feeds it before
// the frame; components poll it in Update.
class Input {
 public:
  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static Vector2 pointerPosition();  // logical canvas pixels, y down
  static bool pointerHeld();

  // A pad button presses and releases the key it stands for too.
  static void PressKey(Key key);
  static void ReleaseKey(Key key);
  // The key a pad button stands for; the key itself for any other.
  static Key Meaning(Key key);
  // A press taken by whoever read it first this frame (an overlay that
  // swallows the back key): later readers see no press; the key stays held.
  static void ConsumeKeyDown(Key key);
  static void SetPointer(Vector2 logical, bool held);
  // Called once a frame after the scene's frame: clears the per-frame presses.
  static void EndFrame();
  static void Reset();
};

}  // namespace engine
