#pragma once

namespace engine {

// Easing curves for tweens. Every tween eases with OutQuad unless told otherwise.
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The eased progress for a linear progress t (clamped to 0..1). Exactly 0 at
// t = 0 and exactly 1 at t = 1 for every curve; Back and Elastic overshoot
// in between.
float Evaluate(Ease ease, float t);

}  // namespace engine
