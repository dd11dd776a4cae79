#pragma once

namespace engine {
class GameObject;
}
namespace MainMenuUI {
class BattleMenuController;
}

namespace Scene {

// The main menu's upper bar (0–180): coins pill, gems pill and the settings
// button "SettingsButton", which opens the battle screen's settings popup.
void BuildMainMenuUpperBar(engine::GameObject& menuRoot, MainMenuUI::BattleMenuController& battleMenu);

}  // namespace Scene
