#pragma once

namespace engine {
class Scene;
}

namespace Scene {

// Builds the game's one scene: the game manager, the analytics bridge, the
// tutorial layer, the event system, the camera and the UI canvas with the
// main-menu holder and the battle-HUD holder. Every object that code or the
// automation script looks up by name carries the name of its field.
void BuildGameScene(engine::Scene& scene);

}  // namespace Scene
