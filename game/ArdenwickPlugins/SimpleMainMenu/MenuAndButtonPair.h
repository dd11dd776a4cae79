#pragma once

namespace engine {
class GameObject;
}

namespace SimpleMainMenu {

class MainMenuSimpleButtonController;

// One tab of the main menu: its content and the tab button that shows it.
struct MenuAndButtonPair {
  engine::GameObject* menuObject = nullptr;
  MainMenuSimpleButtonController* button = nullptr;
  // The tab shown at start; exactly one pair sets it.
  bool isDefaultActive = false;
};

}  // namespace SimpleMainMenu
