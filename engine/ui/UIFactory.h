#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Alignment.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Scene;
class ScrollView;
class Text;
class Toggle;

// Short builders for UI trees. Rects are (x, y, w, h) in the parent's local
// pixels from its top-left corner; the built object is pinned there (its
// anchors at the parent's top-left). Every builder needs a parent and logs an
// error naming the object when it gets none.
class UIFactory {
 public:
  static Canvas* CreateCanvas(Scene& scene, std::string name, int sortingOrder = 0);
  // A bare rect (a group or holder).
  static RectTransform* CreateRect(GameObject* parent, std::string name, Rect rect);
  // A bare rect filling its parent.
  static RectTransform* CreateStretched(GameObject* parent, std::string name);
  // A flat coloured rectangle.
  static Image* CreatePanel(GameObject* parent, std::string name, Rect rect, Color color);
  static Image* CreateImage(GameObject* parent, std::string name, Rect rect, SpritePtr sprite,
                            Color color = Color::white());
  static Text* CreateText(GameObject* parent, std::string name, Rect rect, std::string text, float fontSize = 40,
                          Color color = Color::white(), Alignment alignment = Alignment::MiddleCenter);
  // A button with its face image (a flat colour without a sprite) and a
  // child Text named "Label" over the whole face (left out when label is empty).
  static Button* CreateButton(GameObject* parent, std::string name, Rect rect, std::string label,
                              SpritePtr sprite = nullptr);
  // Runs on every button CreateButton makes, once it is complete: the game
  // gives each button its click sound here.
  static inline std::function<void(Button&)> onButtonCreated;
  // A box with a child "Checkmark" image shown while on, and a "Label" to its right.
  static Toggle* CreateToggle(GameObject* parent, std::string name, Rect rect, std::string label, bool isOn);
  // A scroll view with a clipping child "Viewport" (an invisible image that
  // catches drags between items) holding "Content": pinned to the viewport's
  // top and full width when vertical (left and full height when horizontal),
  // sized like the viewport to begin with.
  static ScrollView* CreateScrollView(GameObject* parent, std::string name, Rect rect, bool vertical = true);
  // An invisible image over the whole parent that swallows touches.
  static Image* CreateBlocker(GameObject* parent, std::string name);
};

}  // namespace engine
