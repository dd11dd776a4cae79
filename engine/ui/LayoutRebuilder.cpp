/*
 * Runs the two layout passes over a subtree and tells components whether an ancestor already
 * covers them. Fitting has to finish before placing starts, because placing reads the rects that
 * fitting changed.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
void FitSizes(GameObject& object) {
  if (!object.activeSelf()) return;
  for (Transform* child : object.transform().children()) FitSizes(child->gameObject());
  if (ContentSizeFitter* f = object.GetComponent<ContentSizeFitter>(); f && f->enabled()) f->Fit();
}

void PlaceChildren(GameObject& object) {
  if (!object.activeSelf()) return;
  if (LayoutGroup* g = object.GetComponent<LayoutGroup>(); g && g->enabled()) g->SetLayout();
  // Objects without a group are walked through as well, so groups below plain containers are
  // reached.
  for (Transform* child : object.transform().children()) PlaceChildren(child->gameObject());
}
}  // namespace

void LayoutRebuilder::Rebuild(RectTransform& root) {
  GameObject& object = root.gameObject();
  // The passes check activeSelf from the root down; this check covers the parents above it.
  if (!object.activeInHierarchy()) return;
  FitSizes(object);
  PlaceChildren(object);
}

// Searches the whole parent chain, so a plain object in between does not hide a layout further up.
bool LayoutRebuilder::HasLayoutAbove(const GameObject& object) {
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (const LayoutGroup* g = o.GetComponent<LayoutGroup>(); g && g->enabled()) return true;
    if (const ContentSizeFitter* f = o.GetComponent<ContentSizeFitter>(); f && f->enabled()) return true;
  }
  return false;
}

}  // namespace engine
