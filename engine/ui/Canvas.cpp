/*
 * Keeps a list of the canvases that exist, across scenes, and picks from it the roots that drawing
 * and forced layout start from. The list holds raw pointers, so the destructor must take its
 * canvas out.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<Canvas*>& Canvas::Registry() {
  static std::vector<Canvas*> all;
  return all;
}

// Kept in creation order so that equal sorting orders draw oldest first.
Canvas::Canvas() { Registry().push_back(this); }
Canvas::~Canvas() { std::erase(Registry(), this); }

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(gameObject()); }

std::vector<Canvas*> Canvas::RootCanvases(const Scene& scene) {
  std::vector<Canvas*> out;
  for (Canvas* c : Registry()) {
    if (&c->scene() != &scene || !c->isActiveAndEnabled() || c->gameObject().destroyPending()) continue;
    const Transform* parent = c->transform().parent();
    // The search starts at the parent, so a canvas does not find itself and count as nested.
    if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;
    out.push_back(c);
  }
  // Stable, so orders 1, 0, 1 come out as the 0 followed by both 1s in creation order.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void Canvas::ForceUpdateCanvases(const Scene& scene) {
  for (Canvas* c : RootCanvases(scene)) {
    if (RectTransform* rt = c->rectTransform()) LayoutRebuilder::Rebuild(*rt);
  }
}

}  // namespace engine
