#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace ART {

// The pressed look of a button: while the finger is down the face shows
// pressedSprite and the listed children move to their pressed places; a
// button that is not interactable shows disabledSprite instead. The look
// follows the button's interactable state every frame. Sits on the button's
// own object, which is where the event system sends the finger.
class ButtonPressMover : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
 public:
  const char* typeName() const override { return "ButtonPressMover"; }

  engine::Button* button = nullptr;
  engine::SpritePtr pressedSprite, defaultSprite, disabledSprite;
  std::vector<engine::GameObject*> objectsToMove;
  std::vector<engine::Vector3> targetLocalPositions;
  std::vector<engine::Vector3> originalLocalPositions;
  bool isButtonPressed = false;

  void Start() override;
  void Update() override;

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;

 private:
  void ApplyPressed();
  void ApplyReleased();
  void SetFace(const engine::SpritePtr& sprite);
  bool Interactable() const;

  std::optional<bool> _lastButtonInteractableState;
};

}  // namespace ART
