#pragma once

namespace engine {
class GameObject;
}

namespace GameManager {
class GameManagerController;
}

namespace Scene {

// Builds the battle's speed switch "SpeedButton" (×1 / ×2) at the right of
// the HUD's upper bar, under the pause button, with its controller on the
// holder "GameSpeed", and reads the stored choice. Called once while the
// game scene is built, after the battle HUD.
void BuildSpeedButton(engine::GameObject& inGameMenuHolder, GameManager::GameManagerController& manager);

}  // namespace Scene
