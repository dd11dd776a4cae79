/*
 * Holds what the layout groups share: when a pass runs, which children take part, how large they
 * are and how they are pinned. LateUpdate leaves the work to a layout higher up if there is one;
 * otherwise Rebuild passes the subtree to LayoutRebuilder, which calls SetLayout back.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Rebuild() {
  if (RectTransform* rt = RectTransform::Of(gameObject())) LayoutRebuilder::Rebuild(*rt);
}

void LayoutGroup::LateUpdate() {
  if (LayoutRebuilder::HasLayoutAbove(gameObject())) return;
  Rebuild();
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* t : transform().children()) {
    GameObject& child = t->gameObject();
    if (!child.activeSelf() || child.destroyPending()) continue;
    if (const LayoutElement* e = child.GetComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout) continue;
    if (RectTransform* rt = RectTransform::Of(child)) out.push_back(rt);
  }
  return out;
}

Vector2 LayoutGroup::ChildSize(const RectTransform& child) {
  const Rect r = child.rect();
  Vector2 size{r.w, r.h};
  if (const LayoutElement* e = child.gameObject().GetComponent<LayoutElement>(); e && e->enabled()) {
    // Zero counts as set, and each axis is overridden on its own.
    if (e->preferredWidth >= 0) size.x = e->preferredWidth;
    if (e->preferredHeight >= 0) size.y = e->preferredHeight;
  }
  return size;
}

// Can be negative when the padding is larger than the rect, so callers have to cope with that.
Vector2 LayoutGroup::InnerSize() const {
  const RectTransform* rt = RectTransform::Of(gameObject());
  const Rect r = rt ? rt->rect() : Rect{};
  return {r.w - padding.left - padding.right, r.h - padding.top - padding.bottom};
}

void LayoutGroup::Place(RectTransform& child, Vector2 topLeft, Vector2 size) {
  // With both anchors on one point, the size delta is the size itself and the position is where
  // the pivot lies. A left edge of 10, a width of 100 and a pivot of 0.5 give x = 60.
  child.SetAnchors({0, 0}, {0, 0});
  child.SetSizeDelta(size);
  const Vector2 p = child.pivot();
  child.SetAnchoredPosition({topLeft.x + p.x * size.x, topLeft.y + p.y * size.y});
}

}  // namespace engine
