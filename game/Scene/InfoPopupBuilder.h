#pragma once

namespace engine {
class GameObject;
}
namespace MainMenuUI {
class UpgradeWarriorsMenuController;
}

namespace Scene {

// The warriors tab's info popup "InfoPopup" (hidden): tier band, portrait,
// name, type and level, the card bar with its ready mark and arrow, the stat
// rows, the level-up button "UpgradeButton" with its price and the notice for
// too few coins; its close control and a tap on the backdrop close it.
void BuildInfoPopup(engine::GameObject& root, MainMenuUI::UpgradeWarriorsMenuController& menu);

}  // namespace Scene
