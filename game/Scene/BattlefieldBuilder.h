#pragma once

namespace engine {
class RectTransform;
class Scene;
class Button;
}  // namespace engine

namespace GameManager {
class GameManagerController;
}

namespace Scene {

// Builds the battlefield of the game scene and wires it into the game
// manager: the player's tower (tag "Warrior_Base") at the bottom, the enemy
// and boss spawn points and the boss stop point at the top, the warrior spawn
// point above the tower, the walkable ground of the navigation mesh, one
// backdrop per world ("__World_{w}_Environment" under the environment
// parent, all hidden until a battle shows its world's), the enemy spawner and
// the warriors' heal-effect pools. Called once by the game scene, inside its
// build scope, after the game manager exists.
void BuildBattlefield(engine::Scene& scene, GameManager::GameManagerController& manager);

}  // namespace Scene
