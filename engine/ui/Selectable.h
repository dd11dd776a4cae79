#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

// The shared part of buttons and toggles: whether the control takes input,
// its pressed state, and the tint of its target graphic for the normal,
// pressed and disabled looks. A control takes input only while it is
// interactable, active and enabled, and no CanvasGroup above forbids it.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler {
 public:
  enum class Transition { None, ColorTint };

  const char* typeName() const override { return "Selectable"; }

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Own flag, active and enabled, and every CanvasGroup above allowing it.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  // The graphic tinted by the looks; the Graphic on this object unless set.
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);

  Transition transition = Transition::ColorTint;
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Raised while interactable: pointer down on the control, and the release of that press.
  Event<const PointerEvent&> onPointerDown;
  Event<const PointerEvent&> onPointerUp;

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
  void OnDisable() override;
  void LateUpdate() override;

 protected:
  // A click that passed the interactable test.
  virtual void Press() {}
  void ApplyTint();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  Handle<Graphic> target_;
};

}  // namespace engine
