#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Image;
class Selectable;

// Keyboard and pad use of every screen: a visible focus ring on one control
// that the arrow keys (the pad's d-pad and stick) move to the nearest control
// that way, Tab (Shift+Tab) to the next (previous) in reading order; Return
// (the pad's A) taps the focused control at its centre through the event
// system, as a finger would, so nothing is reached past a popup or overlay.
// Only controls a tap at their centre would reach can take the focus. A
// focused slider takes Left and Right as steps. The ring shows once a
// navigation key was pressed and hides when the pointer taps. At the end of
// what a scrolling list shows, Up and Down scroll it a wheel step. A control
// that something comes over (a popup it opened) gives the focus up, and gets
// it back once it can be reached again and nothing else holds the focus (the
// popup closed): a popup returns the focus to where it was opened from.
class FocusNavigator : public Component {
 public:
  const char* typeName() const override { return "FocusNavigator"; }

  // The ring's four sides, set by whoever builds it (children of this object).
  std::vector<Image*> ringSides;
  float ringWidth = 8;
  float ringGap = 6;

  // The focused control, or null.
  GameObject* focused() const { return focused_.get(); }
  // The focused control's name, or its path of names where the name repeats
  // among the shown objects; empty without focus or while it is hidden.
  std::string FocusedPath() const;

  // What the keys do, callable by tests and tools.
  void MoveFocus(Vector2 direction);
  void FocusNext(bool backwards);
  void PressFocused();

  void Update() override;
  void LateUpdate() override;

 private:
  std::vector<Selectable*> Reachable() const;
  bool IsReachable(const Selectable& control) const;
  void Focus(GameObject* object);
  // The covered and the lost focus, at the start of each frame.
  void KeepFocusReachable();
  void PlaceRing();

  Handle<GameObject> focused_;
  // The controls that held the focus when something came over them, the latest last.
  std::vector<Handle<GameObject>> covered_;
  bool shown_ = false;
  bool pointerWasHeld_ = false;
};

}  // namespace engine
