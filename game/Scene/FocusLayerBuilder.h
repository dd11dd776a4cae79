#pragma once

namespace engine {
class Scene;
}

namespace Scene {

// The canvas over every other that holds the keyboard and pad focus: the
// FocusNavigator "FocusLayer" and its ring, drawn above popups and overlays.
void BuildFocusLayer(engine::Scene& scene);

}  // namespace Scene
