/*
 * Keeps one shared list of the enabled popups, last enabled on top, which the static queries read.
 */
#include "Scripts/MainMenuUI/Popup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace MainMenuUI {

namespace {
std::vector<const Popup*>& Stack() {
  static std::vector<const Popup*> stack;
  return stack;
}
}  // namespace

void Popup::OnEnable() {
  // Erasing first keeps each popup listed once and moves one that is enabled again to the top.
  std::erase(Stack(), this);
  Stack().push_back(this);
}

void Popup::OnDisable() { std::erase(Stack(), this); }

void Popup::OnDestroy() { std::erase(Stack(), this); }

const std::string& Popup::Name() const { return popupName.empty() ? gameObject().name() : popupName; }

std::vector<const Popup*> Popup::Open() { return Stack(); }

bool Popup::AnyOpen() {
  return std::any_of(Stack().begin(), Stack().end(), [](const Popup* popup) { return !popup->notice; });
}

}  // namespace MainMenuUI
