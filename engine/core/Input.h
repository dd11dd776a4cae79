#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class Key { Escape, F11, Space, Return, Backspace, Count };

// Keys and the pointer as this frame saw them. The runner feeds it before
// the frame; components poll it in Update.
class Input {
 public:
  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static Vector2 pointerPosition();  // logical canvas pixels, y down
  static bool pointerHeld();

  static void PressKey(Key key);
  static void ReleaseKey(Key key);
  // A press taken by whoever read it first this frame (an overlay that
  // swallows the back key): later readers see no press; the key stays held.
  static void ConsumeKeyDown(Key key);
  static void SetPointer(Vector2 logical, bool held);
  // Called once a frame after the scene's frame: clears the per-frame presses.
  static void EndFrame();
  static void Reset();
};

}  // namespace engine
