#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine {

// Pointer handler interfaces a component implements to get that pointer
// event. The event system sends each event to the nearest object, from the
// raycast target up its parents, that has an active, enabled component with
// the matching interface, and there to every such component.

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& e) = 0;
};

// Sent to the object that received the pointer down, wherever the pointer is released.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& e) = 0;
};

// Down and up on the same handler, and the touch did not become a drag.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& e) = 0;
};

// A drag begins once the pointer moved beyond the event system's threshold
// while down; it goes to the nearest drag handler above the pressed target.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent& e) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEvent& e) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEvent& e) = 0;
};

class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(const PointerEvent& e) = 0;
};

}  // namespace engine
