#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class GameObject;
class Scene;

// Turns the one pointer (mouse or finger) into UI events. The runner feeds it
// logical canvas positions before each frame; the automation script and the
// tutorial also act on named objects directly.
//
// Raycasts: canvases from the highest sortingOrder down, inside a canvas
// later siblings before earlier ones and children before their parent; the
// first active, enabled Graphic with raycastTarget under the point wins (an
// invisible full-screen Image is therefore a touch blocker). Subtrees under a
// CanvasGroup with blocksRaycasts false and parts clipped away by a RectMask
// are not hit.
//
// Events go to the nearest object from the hit up its parents that handles
// them (see PointerHandlers.h): down on press; up to the pressed object on
// release; click when the release is over the same click handler and the
// touch did not become a drag. Moving more than dragThreshold pixels while
// down starts a drag on the nearest drag handler (a scroll view); the pressed
// object then gets its up at once and no click follows.
class EventSystem : public Component {
 public:
  const char* typeName() const override { return "EventSystem"; }

  // The enabled event system (the latest enabled one, else the first in the current scene).
  static EventSystem* current();

  float dragThreshold = 20;  // logical pixels

  void PointerDown(Vector2 logical);
  void PointerMove(Vector2 logical);
  void PointerUp(Vector2 logical);
  // dy: wheel steps, positive = up.
  void Scroll(Vector2 logical, float dy);

  // A press or release on this object as if the pointer were at its centre,
  // bypassing raycasts (holds and long presses by name). A release after a
  // press on the same object clicks it. False when nothing handled it.
  bool SendPointerDown(GameObject* object);
  bool SendPointerUp(GameObject* object);
  // A click on the nearest click handler at or above the object.
  bool SendClick(GameObject* object);

  // A finger's tap at the centre of the object's rect, made only when the
  // tap would reach it (the topmost raycast target there is the object or
  // one of its children): the keyboard's and the pad's presses. True when tapped.
  bool TapIfReachable(GameObject* object);

  // The topmost raycast target at the point, or null.
  GameObject* RaycastTop(Vector2 logical) const;
  // The object that got the current press (its handler, or the bare hit when
  // none handles it); null while the pointer is up.
  GameObject* pointerDownTarget() const;
  bool pointerIsDown() const { return down_; }
  bool isDragging() const { return dragging_; }
  Vector2 pointerPosition() const { return last_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Down(Vector2 position, GameObject* hit);
  void Up(Vector2 position, GameObject* hit);
  PointerEvent MakeEvent(Vector2 position, GameObject* hit) const;
  void Reset();

  bool down_ = false;
  bool dragging_ = false;
  bool eligibleForClick_ = false;
  Vector2 pressPosition_{};
  Vector2 last_{};
  Vector2 delta_{};
  Handle<GameObject> hit_;        // raycast target of the press
  Handle<GameObject> press_;      // down (or click) handler of the press
  Handle<GameObject> drag_;       // drag handler above the press target
};

}  // namespace engine
