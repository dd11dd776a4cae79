#pragma once

namespace engine {

class Renderer;
class Scene;

// Draws the UI after the world: every active canvas of the scene, lower
// sortingOrder first, and in each its graphics depth first in hierarchy order
// (a parent before its children, earlier siblings first, so later ones lie
// on top). CanvasGroup alphas multiply down the tree; a subtree whose alpha
// reaches 0, inactive objects and disabled graphics are not drawn. Below a
// RectMask (a scroll view's viewport) drawing is clipped to its rect and
// graphics wholly outside it are skipped.
class CanvasRenderer {
 public:
  // Returns how many graphics were drawn.
  static int Draw(const Scene& scene, Renderer& renderer);
};

}  // namespace engine
