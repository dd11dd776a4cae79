#pragma once

namespace engine {
class Scene;
}
namespace GameManager {
class GameManagerController;
}

namespace Scene {

// The tutorial layer, above every other canvas: the controller, the touch
// blocker, one overlay per step with its tap target "TutorialStep_{k}_Target"
// and the automatic-summon introduction with its hold target
// "AutoSummonFeature_Target". The steps find the game's controls by name, so
// this runs after the menus and the battle HUD are built.
void BuildTutorialLayer(engine::Scene& scene, GameManager::GameManagerController& manager);

}  // namespace Scene
