#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class CanvasGroup;
class Image;
class RectTransform;
class ScrollView;

// Tweens of UI values, owned by the target's object (they end with it).
// A null target gives an inactive handle and an error in the log.
class UITweens {
 public:
  // The group's alpha to `alpha` (screen cross-fades).
  static TweenHandle Fade(CanvasGroup* group, float alpha, float duration);
  // The image's fillAmount to `amount` (progress bars).
  static TweenHandle FillTo(Image* image, float amount, float duration);
  // The scroll view's vertical normalised position (1 = top).
  static TweenHandle ScrollTo(ScrollView* view, float verticalPosition, float duration);
  // The rect's pivot to a canvas point (cards flying between lists).
  static TweenHandle MoveTo(RectTransform* rect, Vector2 canvasEnd, float duration);
};

}  // namespace engine
