/*
 * Keeps two flags per key: gDown, set by a press and cleared by EndFrame, and gHeld, which lasts
 * until ReleaseKey. Readers only look at these flags, so presses must be fed in before the frame
 * that polls them.
 */
#include "engine/core/Input.h"

#include <array>

namespace engine {

namespace {
// Key::Count sizes both arrays and is not itself a valid index.
std::array<bool, static_cast<size_t>(Key::Count)> gDown{}, gHeld{};
Vector2 gPointer{};
bool gPointerHeld = false;
}  // namespace

bool Input::GetKeyDown(Key key) { return gDown[static_cast<size_t>(key)]; }
bool Input::GetKey(Key key) { return gHeld[static_cast<size_t>(key)]; }
Vector2 Input::pointerPosition() { return gPointer; }
bool Input::pointerHeld() { return gPointerHeld; }
Key Input::Meaning(Key key) {
  switch (key) {
    case Key::PadA: return Key::Return;
    case Key::PadB: return Key::Escape;
    case Key::PadUp: return Key::Up;
    case Key::PadDown: return Key::Down;
    case Key::PadLeft: return Key::Left;
    case Key::PadRight: return Key::Right;
    default: return key;
  }
}
void Input::PressKey(Key key) {
  // PadA sets both PadA and Return; for a keyboard key Meaning gives the key back, and the same
  // flags are set twice.
  for (Key k : {key, Meaning(key)}) {
    gDown[static_cast<size_t>(k)] = true;
    gHeld[static_cast<size_t>(k)] = true;
  }
}
void Input::ReleaseKey(Key key) {
  gHeld[static_cast<size_t>(key)] = false;
  gHeld[static_cast<size_t>(Meaning(key))] = false;
}
void Input::ConsumeKeyDown(Key key) { gDown[static_cast<size_t>(key)] = false; }
void Input::SetPointer(Vector2 logical, bool held) {
  gPointer = logical;
  gPointerHeld = held;
}
void Input::EndFrame() { gDown.fill(false); }
void Input::Reset() {
  gDown.fill(false);
  gHeld.fill(false);
  gPointer = {};
  gPointerHeld = false;
}

}  // namespace engine
