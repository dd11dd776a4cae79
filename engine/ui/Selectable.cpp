/*
 * Tracks whether the control takes input and whether it is pressed, and shows the result as a tint
 * on the target graphic. A press is accepted only while the control is interactable, but its
 * release depends on pressed_ alone. State changes apply the tint at once, and LateUpdate repeats
 * it.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
  interactable_ = value;
  // Drops a press in progress, so its later release raises no onPointerUp.
  if (!value) pressed_ = false;
  ApplyTint();
}

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

Graphic* Selectable::targetGraphic() const {
  if (Graphic* g = target_.get()) return g;
  return gameObject().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  target_ = graphic;
  ApplyTint();
}

void Selectable::ApplyTint() {
  if (transition != Transition::ColorTint) return;
  Graphic* g = targetGraphic();
  if (!g) return;
  // Disabled wins over pressed.
  g->stateTint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Selectable::OnPointerDown(const PointerEvent& e) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTint();
  onPointerDown.Invoke(e);
}

void Selectable::OnPointerUp(const PointerEvent& e) {
  // Still runs if a CanvasGroup blocked the control after the press, so pressed_ does not stick.
  if (!pressed_) return;
  pressed_ = false;
  ApplyTint();
  onPointerUp.Invoke(e);
}

void Selectable::OnPointerClick(const PointerEvent& e) {
  if (IsInteractable()) Press();
}

void Selectable::OnDisable() {
  pressed_ = false;
  ApplyTint();
}

// CanvasGroups above may change at any time; the look follows once a frame.
void Selectable::LateUpdate() { ApplyTint(); }

}  // namespace engine
