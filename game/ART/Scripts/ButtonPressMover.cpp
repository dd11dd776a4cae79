/*
 * Swaps a button's face sprite and shifts listed objects between two sets of local positions as
 * the pointer goes down and up. Start records the released positions that ApplyReleased restores,
 * so it has to run before the objects are moved. Pointer events apply the new look at once, while
 * Update reapplies the current one only when the button's interactable state has changed.
 */
#include "ART/Scripts/ButtonPressMover.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace ART {

bool ButtonPressMover::Interactable() const { return button && button->interactable(); }

void ButtonPressMover::SetFace(const engine::SpritePtr& sprite) {
  if (!button || !sprite) return;
  if (auto* image = button->gameObject().GetComponent<engine::Image>()) image->sprite = sprite;
}

void ButtonPressMover::Start() {
  originalLocalPositions.clear();
  for (engine::GameObject* object : objectsToMove) {
    // A null object still gets an entry, so an index means the same object in both lists.
    originalLocalPositions.push_back(object ? object->transform().localPosition() : engine::Vector3{});
  }
  _lastButtonInteractableState = Interactable();
  if (isButtonPressed) {
    ApplyPressed();
  } else {
    ApplyReleased();
  }
}

void ButtonPressMover::Update() {
  const bool interactable = Interactable();
  // An empty optional counts as a change, so the look is applied then too.
  if (_lastButtonInteractableState && *_lastButtonInteractableState == interactable) return;
  _lastButtonInteractableState = interactable;
  if (isButtonPressed) {
    ApplyPressed();
  } else {
    ApplyReleased();
  }
}

void ButtonPressMover::OnPointerDown(const engine::PointerEvent&) {
  if (isButtonPressed) return;
  isButtonPressed = true;
  ApplyPressed();
}

void ButtonPressMover::OnPointerUp(const engine::PointerEvent&) {
  if (!isButtonPressed) return;
  ApplyReleased();
  isButtonPressed = false;
}

void ButtonPressMover::ApplyPressed() {
  SetFace(Interactable() ? pressedSprite : disabledSprite);
  // The shorter list sets the limit: with three objects and two targets, the third stays put.
  for (size_t i = 0; i < objectsToMove.size() && i < targetLocalPositions.size(); ++i) {
    if (objectsToMove[i]) objectsToMove[i]->transform().SetLocalPosition(targetLocalPositions[i]);
  }
}

void ButtonPressMover::ApplyReleased() {
  SetFace(Interactable() ? defaultSprite : disabledSprite);
  for (size_t i = 0; i < objectsToMove.size() && i < originalLocalPositions.size(); ++i) {
    if (objectsToMove[i]) objectsToMove[i]->transform().SetLocalPosition(originalLocalPositions[i]);
  }
}

}  // namespace ART
