/*
 * Builds tweens that move one value of a UI component towards an end value. Each builder turns
 * away a null target, then gives the tween the target's object as owner, a getter, a setter, the
 * end value and the duration. Getter and setter hold a Handle instead of the raw pointer, so once
 * the target is gone reads give zero and writes are skipped.
 */
#include "engine/ui/UITweens.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace engine {

namespace {
// Takes a plain const void* so one check serves every component type. On false the caller must
// return before it reaches gameObject() through the null pointer.
bool Check(const void* target, const char* what) {
  if (target) return true;
  Debug::LogError(std::string("UITweens.") + what + ": the target is null");
  return false;
}
}  // namespace

TweenHandle UITweens::Fade(CanvasGroup* group, float alpha, float duration) {
  if (!Check(group, "Fade")) return {};
  Handle<CanvasGroup> h(group);
  return Tween::To(
      &group->gameObject(), [h] { return h ? h->alpha : 0.0f; },
      [h](float v) {
        if (CanvasGroup* g = h.get()) g->alpha = v;
      },
      alpha, duration);
}

TweenHandle UITweens::FillTo(Image* image, float amount, float duration) {
  if (!Check(image, "FillTo")) return {};
  Handle<Image> h(image);
  return Tween::To(
      &image->gameObject(), [h] { return h ? h->fillAmount : 0.0f; },
      [h](float v) {
        if (Image* i = h.get()) i->fillAmount = v;
      },
      amount, duration);
}

TweenHandle UITweens::ScrollTo(ScrollView* view, float verticalPosition, float duration) {
  if (!Check(view, "ScrollTo")) return {};
  Handle<ScrollView> h(view);
  return Tween::To(
      &view->gameObject(), [h] { return h ? h->verticalNormalizedPosition() : 0.0f; },
      [h](float v) {
        if (ScrollView* s = h.get()) s->SetVerticalNormalizedPosition(v);
      },
      verticalPosition, duration);
}

TweenHandle UITweens::MoveTo(RectTransform* rect, Vector2 canvasEnd, float duration) {
  if (!Check(rect, "MoveTo")) return {};
  Handle<RectTransform> h(rect);
  // The canvas point is widened to a Vector3 for the tween and cut back to x and y on each write.
  return Tween::ToVector3(
      &rect->gameObject(), [h] { return h ? Vector3(h->canvasPosition()) : Vector3{}; },
      [h](Vector3 v) {
        if (RectTransform* r = h.get()) r->SetCanvasPosition(v.xy());
      },
      Vector3(canvasEnd), duration);
}

}  // namespace engine
