#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Scene;
class RectTransform;

// The root of a UI tree. Its rect is always the whole 1080×1920 canvas.
// Canvases are drawn above the world, lower sortingOrder first (equal orders
// in creation order), and raycasts try the topmost first. A Canvas below
// another canvas is only a rect root; it draws and sorts as part of the outer one.
class Canvas : public Component {
 public:
  Canvas();
  ~Canvas() override;
  const char* typeName() const override { return "Canvas"; }

  int sortingOrder = 0;

  RectTransform* rectTransform() const;
  // Active, enabled canvases of the scene that no other canvas contains, in draw order.
  static std::vector<Canvas*> RootCanvases(const Scene& scene);
  // Applies every layout and size fitter now, so that rects are final
  // before code reads them (instead of waiting for the frame's LateUpdate).
  static void ForceUpdateCanvases(const Scene& scene);

 private:
  static std::vector<Canvas*>& Registry();
};

}  // namespace engine
