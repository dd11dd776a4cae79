/*
 * Answers what the canvas groups above an object, and on it, add up to. The three queries share
 * one walk from the object to the root, which skips disabled groups.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

namespace {
template <typename F>
void ForEachGroupUp(const GameObject& object, F&& f) {
  // Asked for every button every frame, up a deep tree where few objects hold a group.
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (!t->gameObject().GetComponent<CanvasGroup>()) continue;
    for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (g->enabled()) f(*g);
    }
  }
}
}  // namespace

// Nested alphas of 0.5 and 0.5 give 0.25. Each is clamped first, so a value of 2 cannot cancel a
// parent's fade; without groups the result is 1.
float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float a = 1;
  ForEachGroupUp(object, [&](const CanvasGroup& g) { a *= Mathf::Clamp01(g.alpha); });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool ok = true;
  ForEachGroupUp(object, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
  return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  bool ok = true;
  ForEachGroupUp(object, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
  return ok;
}

}  // namespace engine
