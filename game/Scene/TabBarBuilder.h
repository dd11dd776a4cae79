#pragma once

namespace engine {
class GameObject;
}
namespace SimpleMainMenu {
class MainMenuSimpleController;
}

namespace Scene {

// The warriors tab's screen "UpgradeWarriorsMenu" under menuRoot (content
// region 180–1680); hidden until its tab is chosen. The warriors menu is
// built into this root.
engine::GameObject& BuildWarriorsTabScreen(engine::GameObject& menuRoot);

// The tab bar (1680–1920) with the battle tab button "MainMenuSwitchButton"
// and the warriors tab button "UpgradeSectionButton", each with its lit and
// dimmed look. Fills the
// controller's tabs: battle first (shown at start), then warriors.
void BuildTabBar(engine::GameObject& menuRoot, SimpleMainMenu::MainMenuSimpleController& tabs,
                 engine::GameObject& battleTab, engine::GameObject& warriorsTab);

}  // namespace Scene
