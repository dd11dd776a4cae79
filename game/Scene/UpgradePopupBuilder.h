#pragma once

namespace Scene {

// Registers the card upgrade popup's object template
// (Scene::WarriorsMenu::kUpgradePopupTemplatePath): the card in the centre with
// its draining bar, the "LEVEL UP!" burst, the stat rows and the close control
// "CloseUpgradePopupButton", with the animation that calls the popup's steps.
void RegisterCardUpgradePopupTemplate();

}  // namespace Scene
