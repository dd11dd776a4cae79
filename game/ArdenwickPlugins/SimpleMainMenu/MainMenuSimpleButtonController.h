#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace SimpleMainMenu {

// One tab button with its two looks. Clicked() is bound to the button's click
// and asks the menu controller to switch to this button's tab.
class MainMenuSimpleButtonController : public engine::Component {
 public:
  const char* typeName() const override { return "MainMenuSimpleButtonController"; }

  engine::GameObject* activeObject = nullptr;
  engine::GameObject* inactiveObject = nullptr;

  void Clicked();
  void Activate(bool isActive);
};

}  // namespace SimpleMainMenu
