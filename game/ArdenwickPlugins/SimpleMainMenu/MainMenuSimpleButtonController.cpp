#include "ArdenwickPlugins/SimpleMainMenu/MainMenuSimpleButtonController.h"

#include "ArdenwickPlugins/SimpleMainMenu/MainMenuSimpleController.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace SimpleMainMenu {

void MainMenuSimpleButtonController::Clicked() {
  if (MainMenuSimpleController* menu = MainMenuSimpleController::instance) menu->ChooseMenuButtonClicked(this);
}

void MainMenuSimpleButtonController::Activate(bool isActive) {
  // The inactive look may carry its own small animation (a dimming pulse);
  // it starts when the button goes from lit to dimmed.
  if (!isActive && inactiveObject && !inactiveObject->activeSelf()) {
    if (auto* animator = inactiveObject->GetComponent<engine::Animator>()) animator->SetEnabled(true);
  }
  if (activeObject) activeObject->SetActive(isActive);
  if (inactiveObject) inactiveObject->SetActive(!isActive);
}

}  // namespace SimpleMainMenu
