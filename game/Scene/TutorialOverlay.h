#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Scene {

// The look of one tutorial overlay: the screen dimmed around the control the
// overlay points at, a bright ring round the control, a hand that bobs towards
// it and one short sentence in a bubble on the side away from it, so nothing
// hides what it points at. The tap target sits over the control; it is
// switched off (and the whole screen dims) while the control is not on screen,
// so the player is never asked for a tap that cannot be made.
class TutorialOverlay : public engine::Component {
 public:
  const char* typeName() const override { return "TutorialOverlay"; }

  // The control pointed at; null (or not shown) while it is not on screen.
  std::function<engine::GameObject*()> focus;
  // A hint dims nothing and has no target: it only points, and every tap
  // goes to the game.
  bool dims = true;
  // When set, the sentence follows what it returns.
  std::function<std::string()> text;
  // What the sentence talks about (the amounts won, a chest's contents, the
  // rows a level-up raises): the bubble never covers it.
  std::function<std::vector<engine::Rect>()> explained;

  // Built by Build().
  engine::Button* target = nullptr;
  engine::RectTransform* dimTop = nullptr;
  engine::RectTransform* dimBottom = nullptr;
  engine::RectTransform* dimLeft = nullptr;
  engine::RectTransform* dimRight = nullptr;
  engine::RectTransform* ring = nullptr;
  engine::Image* hand = nullptr;
  engine::RectTransform* bubble = nullptr;
  engine::Text* sentence = nullptr;

  // Builds the overlay's parts under `parent` (a rect filling the canvas) and
  // adds the overlay there. The target carries `targetName`; its taps run
  // `onTap`. Without a target name the overlay is a hint (see `dims`).
  static TutorialOverlay* Build(engine::GameObject& parent, const std::string& targetName, const std::string& text,
                                std::function<engine::GameObject*()> focus, std::function<void()> onTap);

  // Where the control is, padded; false while it is not on screen.
  bool FocusRect(engine::Rect& out) const;

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Layout();
  // The hand pointing up from below the control, or down from above it.
  engine::SpritePtr handUp, handDown;
  void LayoutWithoutFocus();
  // The bubble as near the wanted height as it can be without covering any of `keepClear`.
  void PlaceBubble(float wantedY, std::vector<engine::Rect> keepClear);
};

}  // namespace Scene
