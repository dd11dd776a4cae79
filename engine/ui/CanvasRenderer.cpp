/*
 * Draws the root canvases in order by walking down their trees, carrying the alpha and clip
 * gathered so far. Subtrees that a sorting override lifts are set aside with that state and drawn
 * once the rest of their canvas is done, so they lie above it but below the next canvas.
 */
#include "engine/ui/CanvasRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SortingOverride.h"

namespace engine {

namespace {

// Rects that do not meet give a size of 0, not a negative one: spans 0 to 10 and 20 to 25 would
// otherwise have width -10.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Walk {
  Renderer& renderer;
  int drawn = 0;
  // Lifted subtrees met on the way, drawn after the rest with the alpha and
  // clip they had where they stand.
  struct Lifted {
    GameObject* object;
    float alpha;
    bool clipped;
    // Held by value, since the clip a Visit points to is a local of an outer call that has
    // returned by the time this is drawn.
    Rect clip;
  };
  std::vector<Lifted> lifted{};

  void Visit(GameObject& o, float alpha, const Rect* clip, bool lift = false) {
    if (!o.activeSelf() || o.destroyPending()) return;
    // The second pass sets lift; without it the subtree would be set aside again and never drawn.
    if (!lift && SortingOverride::Lifts(o)) {
      lifted.push_back({&o, alpha, clip != nullptr, clip ? *clip : Rect{}});
      return;
    }
    for (const CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
      if (g->enabled()) alpha *= Mathf::Clamp01(g->alpha);
    }
    if (alpha <= 0) return;
    for (Graphic* g : o.GetComponents<Graphic>()) {
      if (!g->enabled()) continue;
      // Skips this graphic alone; children are still visited, as they may reach into the clip.
      if (clip && !g->worldRect().Overlaps(*clip)) continue;
      g->Draw(renderer, alpha);
      ++drawn;
    }
    const auto& children = o.transform().children();
    if (children.empty()) return;
    const RectMask* mask = o.GetComponent<RectMask>();
    const RectTransform* rt = RectTransform::Of(o);
    // The mask's own graphics were drawn above under the outer clip; its rect limits just the
    // children.
    if (mask && mask->enabled() && rt) {
      const Rect own = rt->worldRect();
      const Rect inner = clip ? Intersect(*clip, own) : own;
      renderer.PushClip(inner);
      VisitChildren(children, alpha, &inner);
      renderer.PopClip();
      return;
    }
    VisitChildren(children, alpha, clip);
  }

  void VisitChildren(const std::vector<Transform*>& children, float alpha, const Rect* clip) {
    for (size_t i = 0; i < children.size(); ++i) Visit(children[i]->gameObject(), alpha, clip);
  }
};

}  // namespace

int CanvasRenderer::Draw(const Scene& scene, Renderer& renderer) {
  Walk walk{renderer};
  for (Canvas* c : Canvas::RootCanvases(scene)) {
    walk.Visit(c->gameObject(), 1, nullptr);
    // A lifted subtree may lift others below it; those join the end of the list.
    for (size_t i = 0; i < walk.lifted.size(); ++i) {
      // A copy, because Visit may append to the list and move its storage.
      const Walk::Lifted l = walk.lifted[i];
      if (l.clipped) renderer.PushClip(l.clip);
      walk.Visit(*l.object, l.alpha, l.clipped ? &l.clip : nullptr, true);
      if (l.clipped) renderer.PopClip();
    }
    walk.lifted.clear();
  }
  return walk.drawn;
}

}  // namespace engine
