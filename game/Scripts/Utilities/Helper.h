#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Graphic;
class Text;
}  // namespace engine

namespace Utilities {

// Small effects the screens apply to their controls again and again: the
// grey-out of locked and unaffordable controls, colours written as text in the
// data and scenes, waiting for an animation to end, and rewiring buttons.
class Helper {
 public:
  // True draws the graphic with the grey-scale look, false with its own colours.
  static void SetGrayscale(engine::Graphic* graphic, bool state);
  // Every graphic on go and, with includeChildren, every graphic below it,
  // inactive ones included (so a hidden part is grey when it shows up).
  static void SetGrayscale(engine::GameObject* go, bool state, bool includeChildren);

  // An HTML colour text: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a common
  // colour name. Anything else logs a warning and gives opaque white.
  static engine::Color ToColor(const std::string& hex);

  // Calls callback once the state now playing has had its full length of real
  // time (the game's speed does not stretch it). The call is dropped with the
  // animator's object.
  static void CallAfterCurrentAnimation(engine::Animator* animator, std::function<void()> callback);
  // Rewinds the animator to the first frame of its current state and leaves it
  // disabled there, keeping its object's active state.
  static void ResetAnimator(engine::Animator* animator);

  // The label's text; nothing without a label (a part a screen leaves out).
  static void SetText(engine::Text* text, std::string value);
  // Shows or hides the object; nothing without one.
  static void SetShown(engine::GameObject* object, bool shown);
  // Where the object's rect stands on the canvas, as a point with z 0.
  static engine::Vector3 CanvasPoint(const engine::GameObject& object);

  static void RemoveAllClickListeners(engine::Button* button);
  // The button's only click handler is onClick from now on.
  static void RemoveAllAndAddListener(engine::Button* button, std::function<void()> onClick);
};

}  // namespace Utilities
