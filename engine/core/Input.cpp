/*
 * Holds the key and pointer state that the static Input methods read and write. A press sets both
 * arrays; EndFrame empties only gDown, so a key stays held until ReleaseKey or Reset.
 */
#include "engine/core/Input.h"

#include <array>

namespace engine {

namespace {
// Indexed by the Key value, so Count must stay the last enumerator.
std::array<bool, static_cast<size_t>(Key::Count)> gDown{}, gHeld{};
Vector2 gPointer{};
bool gPointerHeld = false;
}  // namespace

bool Input::GetKeyDown(Key key) { return gDown[static_cast<size_t>(key)]; }
bool Input::GetKey(Key key) { return gHeld[static_cast<size_t>(key)]; }
Vector2 Input::pointerPosition() { return gPointer; }
bool Input::pointerHeld() { return gPointerHeld; }
void Input::PressKey(Key key) {
  gDown[static_cast<size_t>(key)] = true;
  gHeld[static_cast<size_t>(key)] = true;
}
void Input::ReleaseKey(Key key) { gHeld[static_cast<size_t>(key)] = false; }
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
