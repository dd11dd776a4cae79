#pragma once

namespace engine {
class GameObject;
}

namespace Scene {

// The main menu under its holder: the battle screen and the warriors tab
// with the tab bar, the upper bar with coins, gems and settings, and the
// battle screen's popups and notices.
void BuildMainMenu(engine::GameObject& mainMenuHolder);

// The panel that tells the player the game data could not be loaded
// (hidden until the start-up fails).
void BuildDataErrorPanel(engine::GameObject& canvas);

}  // namespace Scene
