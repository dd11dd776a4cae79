#pragma once

namespace engine {

class Scene;
class Renderer;

// Draws the world once a frame, after the scene's step and before the UI: the
// main camera's background, then every active, enabled sprite renderer of the
// scene in sortingOrder, then creation order, skipping what lies off screen.
class WorldRenderer {
 public:
  // Returns how many sprites were drawn (none without a main camera).
  static int Draw(Scene& scene, Renderer& renderer);
};

}  // namespace engine
