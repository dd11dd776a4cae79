#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// What a pointer handler learns about the touch. Positions are logical canvas pixels, y down.
struct PointerEvent {
  Vector2 position{};
  Vector2 delta{};          // movement since the previous pointer event
  Vector2 pressPosition{};  // where the pointer went down
  GameObject* target = nullptr;   // the raycast target under the pointer (may be null)
  GameObject* pressed = nullptr;  // the object that received the pointer down
  bool dragging = false;
  float scrollDelta = 0;    // wheel steps, positive = wheel up (towards the top)
};

}  // namespace engine
