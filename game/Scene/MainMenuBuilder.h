#pragma once

namespace engine {
class GameObject;
}

namespace Scene {

// The main menu under its holder: backdrop, upper bar with coins and gems,
// the current world's banner and its boss.
void BuildMainMenu(engine::GameObject& mainMenuHolder);

// The panel that tells the player the game data could not be loaded
// (hidden until the start-up fails).
void BuildDataErrorPanel(engine::GameObject& canvas);

}  // namespace Scene
