#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class GameObject;
class Transform;

// Starts tweens in the owner's scene (the current scene when there is no
// owner). A tween belongs to its owner: when the owner is destroyed the tween
// ends silently, without calling back. Tweens read their start value at their
// first update after the delay, ease with OutQuad and run on game time unless
// told otherwise; a duration of 0 completes at the first update.
class Tween {
 public:
  static TweenHandle To(GameObject* owner, std::function<float()> getter, std::function<void(float)> setter,
                        float end, float duration);
  // Whole-number counters: the eased value rounded to the nearest integer.
  static TweenHandle ToInt(GameObject* owner, std::function<int()> getter, std::function<void(int)> setter,
                           int end, float duration);
  // Exact over the whole 64-bit range (no float rounding of large amounts).
  static TweenHandle ToInt64(GameObject* owner, std::function<std::int64_t()> getter,
                             std::function<void(std::int64_t)> setter, std::int64_t end, float duration);
  static TweenHandle ToVector3(GameObject* owner, std::function<Vector3()> getter,
                               std::function<void(Vector3)> setter, Vector3 end, float duration);
  static TweenHandle ToColor(GameObject* owner, std::function<Color()> getter, std::function<void(Color)> setter,
                             Color end, float duration);

  // Transform tweens, owned by the transform's object.
  static TweenHandle Move(Transform* target, Vector3 worldEnd, float duration);
  static TweenHandle MoveLocal(Transform* target, Vector3 localEnd, float duration);
  static TweenHandle Scale(Transform* target, Vector3 localScaleEnd, float duration);
  // World z rotation in degrees, turning through the plain difference (end - start).
  static TweenHandle Rotate(Transform* target, float endDegrees, float duration);
  // numJumps hops of jumpPower world units above the straight line, landing on worldEnd.
  static TweenHandle Jump(Transform* target, Vector3 worldEnd, float jumpPower, int numJumps, float duration);

  // Calls fn once after delaySeconds of real time (unaffected by the time
  // scale; SetUpdate(false) makes it game time).
  static TweenHandle DelayedCall(float delaySeconds, std::function<void()> fn, GameObject* owner = nullptr);

  // Ends every tween of owner (completing them first when asked); returns how many.
  static int Kill(GameObject* owner, bool complete = false);
  // Over the current scene.
  static int KillAll(bool complete = false);
  static std::size_t ActiveCount();
};

}  // namespace engine
