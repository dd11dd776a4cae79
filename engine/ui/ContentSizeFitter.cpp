/*
 * Resizes one object to the preferred size of its contents, axis by axis, and decides each frame
 * whether that object has to start a layout pass itself. LateUpdate hands the subtree to
 * LayoutRebuilder, which in turn calls Fit on the active objects that have an enabled fitter.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void ContentSizeFitter::Fit() {
  RectTransform* rt = RectTransform::Of(gameObject());
  if (!rt || (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained)) return;
  Vector2 preferred;
  // A disabled layout group does not count, so the Text gets its turn.
  if (const LayoutGroup* g = gameObject().GetComponent<LayoutGroup>(); g && g->enabled()) {
    preferred = g->PreferredSize();
  } else if (const Text* t = gameObject().GetComponent<Text>()) {
    preferred = t->PreferredSize();
  } else {
    return;
  }
  // An unconstrained axis is given its current size back, so it stays as it is.
  const Rect r = rt->rect();
  rt->SetSize({horizontalFit == FitMode::PreferredSize ? preferred.x : r.w,
               verticalFit == FitMode::PreferredSize ? preferred.y : r.h});
}

void ContentSizeFitter::LateUpdate() {
  // A layout group on this object or a layout above rebuilds this subtree already.
  if (const LayoutGroup* g = gameObject().GetComponent<LayoutGroup>(); g && g->enabled()) return;
  if (LayoutRebuilder::HasLayoutAbove(gameObject())) return;
  if (RectTransform* rt = RectTransform::Of(gameObject())) LayoutRebuilder::Rebuild(*rt);
}

}  // namespace engine
