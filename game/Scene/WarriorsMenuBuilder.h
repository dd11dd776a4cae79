#pragma once

namespace engine {
class GameObject;
}
namespace MainMenuUI {
class UpgradeWarriorsMenuController;
}

namespace Scene {

// Fills the warriors tab's screen root (the main menu's "UpgradeWarriorsMenu")
// with the collection view, the replace view and the info popup, registers
// the cell and card upgrade popup templates, and puts the menu's controller
// on the root. The root is expected to cover the whole canvas.
MainMenuUI::UpgradeWarriorsMenuController* BuildWarriorsMenu(engine::GameObject& root);

}  // namespace Scene
