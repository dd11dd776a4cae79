#pragma once

#include <vector>

#include "ArdenwickPlugins/SimpleMainMenu/MenuAndButtonPair.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace SimpleMainMenu {

// The main menu's tabs: one content object per tab button. A switch
// cross-fades the old tab out and the new one in over kFadeSeconds while a
// full-screen panel swallows touches.
class MainMenuSimpleController : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 0.5f;

  const char* typeName() const override { return "MainMenuSimpleController"; }

  // The first controller created.
  static inline MainMenuSimpleController* instance = nullptr;

  engine::GameObject* blockTouchPanel = nullptr;
  std::vector<MenuAndButtonPair> menuAndButtonPairList;
  std::vector<int> lastMenuToCloseIndex;
  bool isMenuFading = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ChooseMenuButtonClicked(MainMenuSimpleButtonController* button);
  // Back to the tab shown at start, at once: a switch under way is cut short
  // and every other tab is put away (after the progress was reset).
  void ShowDefaultMenuAtOnce();

  // The index of the pair whose menu is shown (the one fading in during a
  // switch), or -1. Read by the state dump.
  int ActiveMenuIndex() const;

 private:
  void EndSwitch();
};

}  // namespace SimpleMainMenu
