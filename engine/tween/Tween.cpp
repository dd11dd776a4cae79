/*
 * Builds tweens and hands them to the manager of the scene they run in. The value tweens go
 * through StartValue, which wraps getter, setter and mixing function in a driver; Jump and
 * DelayedCall go straight to Start. Start picks the scene, checks the duration and registers the
 * new core. Bad arguments are logged under the public call's name, then either replaced by a
 * usable value or answered with an empty handle.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/JumpDriver.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueDriver.h"

namespace engine {

namespace {

// Prints 0.5 as "0.5", where std::to_string would give "0.500000".
std::string Number(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

float CheckedDuration(const char* what, float duration) {
  // NaN fails this comparison as well, so it is logged and becomes 0.
  if (duration >= 0) return duration;
  Debug::LogError(std::string(what) + ": duration must be zero or more seconds, got " + Number(duration) +
                  "; using 0");
  return 0;
}

// An owner decides the scene; without one the current scene is used. The driver may be null, as
// for DelayedCall, which has nothing to animate.
TweenHandle Start(const char* what, GameObject* owner, std::unique_ptr<TweenDriver> driver, float duration) {
  Scene* scene = owner ? &owner->scene() : Scene::current();
  if (!scene) {
    Debug::LogError(std::string(what) + ": there is no scene to run the tween in");
    return {};
  }
  auto core = std::make_shared<TweenCore>(owner, std::move(driver), CheckedDuration(what, duration));
  return TweenManager::Of(*scene).Add(std::move(core));
}

template <typename T>
TweenHandle StartValue(const char* what, GameObject* owner, std::function<T()> getter,
                       std::function<void(T)> setter, T end, float duration, typename ValueDriver<T>::Mix mix) {
  // Caught here because calling an empty std::function would throw later, in the middle of an
  // update.
  if (!getter || !setter) {
    Debug::LogError(std::string(what) + " needs both a getter and a setter");
    return {};
  }
  return Start(what, owner, std::make_unique<ValueDriver<T>>(std::move(getter), std::move(setter), end, mix),
               duration);
}

template <typename I>
I RoundClamped(long double v) {
  constexpr long double lo = static_cast<long double>(std::numeric_limits<I>::min());
  constexpr long double hi = static_cast<long double>(std::numeric_limits<I>::max());
  // Written as a negation so that NaN lands here too. Casting a value outside I's range is
  // undefined, and an overshooting ease can produce one when the end lies near the limit.
  if (!(v > lo)) return std::numeric_limits<I>::min();
  if (v >= hi) return std::numeric_limits<I>::max();
  return static_cast<I>(std::llroundl(v));
}

// e is not clamped, so Back and Elastic eases carry the value past its end: from 0 to 10 with e =
// 1.09 gives 10.9.
float MixFloat(const float& a, const float& b, float e) { return a + (b - a) * e; }
int MixInt(const int& a, const int& b, float e) {
  // The difference is taken in long double because b - a may not fit an int: from -2000000000 to
  // 2000000000 it is 4000000000. Rounding to nearest turns 2.6 into 3, where a cast would give 2.
  return RoundClamped<int>(static_cast<long double>(a) + (static_cast<long double>(b) - a) * e);
}
std::int64_t MixInt64(const std::int64_t& a, const std::int64_t& b, float e) {
  // long double holds every 64-bit integer exactly.
  return RoundClamped<std::int64_t>(static_cast<long double>(a) + (static_cast<long double>(b) - a) * e);
}
Vector3 MixVector3(const Vector3& a, const Vector3& b, float e) { return Vector3::Lerp(a, b, e); }
Color MixColor(const Color& a, const Color& b, float e) {
  return {a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e, a.a + (b.a - a.a) * e};
}

// Must run before the caller takes target->gameObject(), which would dereference a null target.
bool CheckTarget(const char* what, const Transform* target) {
  if (target) return true;
  Debug::LogError(std::string(what) + " needs a transform to tween");
  return false;
}

}  // namespace

// The owner may be null here, unlike in the transform tweens below, which use the target's own
// object.
TweenHandle Tween::To(GameObject* owner, std::function<float()> getter, std::function<void(float)> setter,
                      float end, float duration) {
  return StartValue<float>("Tween::To", owner, std::move(getter), std::move(setter), end, duration, MixFloat);
}

TweenHandle Tween::ToInt(GameObject* owner, std::function<int()> getter, std::function<void(int)> setter, int end,
                         float duration) {
  return StartValue<int>("Tween::ToInt", owner, std::move(getter), std::move(setter), end, duration, MixInt);
}

TweenHandle Tween::ToInt64(GameObject* owner, std::function<std::int64_t()> getter,
                           std::function<void(std::int64_t)> setter, std::int64_t end, float duration) {
  return StartValue<std::int64_t>("Tween::ToInt64", owner, std::move(getter), std::move(setter), end, duration,
                                  MixInt64);
}

TweenHandle Tween::ToVector3(GameObject* owner, std::function<Vector3()> getter,
                             std::function<void(Vector3)> setter, Vector3 end, float duration) {
  return StartValue<Vector3>("Tween::ToVector3", owner, std::move(getter), std::move(setter), end, duration,
                             MixVector3);
}

TweenHandle Tween::ToColor(GameObject* owner, std::function<Color()> getter, std::function<void(Color)> setter,
                           Color end, float duration) {
  return StartValue<Color>("Tween::ToColor", owner, std::move(getter), std::move(setter), end, duration, MixColor);
}

TweenHandle Tween::Move(Transform* target, Vector3 worldEnd, float duration) {
  if (!CheckTarget("Tween::Move", target)) return {};
  // The lambdas hold the bare pointer, so the transform must outlive the tween's updates. Its game
  // object is made the owner, and is the one to pass to Tween::Kill.
  return StartValue<Vector3>(
      "Tween::Move", &target->gameObject(), [target] { return target->position(); },
      [target](Vector3 p) { target->SetPosition(p); }, worldEnd, duration, MixVector3);
}

TweenHandle Tween::MoveLocal(Transform* target, Vector3 localEnd, float duration) {
  if (!CheckTarget("Tween::MoveLocal", target)) return {};
  // Works on the position relative to the parent, so the object still follows a parent that moves
  // meanwhile.
  return StartValue<Vector3>(
      "Tween::MoveLocal", &target->gameObject(), [target] { return target->localPosition(); },
      [target](Vector3 p) { target->SetLocalPosition(p); }, localEnd, duration, MixVector3);
}

TweenHandle Tween::Scale(Transform* target, Vector3 localScaleEnd, float duration) {
  if (!CheckTarget("Tween::Scale", target)) return {};
  return StartValue<Vector3>(
      "Tween::Scale", &target->gameObject(), [target] { return target->localScale(); },
      [target](Vector3 s) { target->SetLocalScale(s); }, localScaleEnd, duration, MixVector3);
}

TweenHandle Tween::Rotate(Transform* target, float endDegrees, float duration) {
  if (!CheckTarget("Tween::Rotate", target)) return {};
  // Degrees are mixed as plain numbers, with no search for the shorter way: from 350 to 10 it
  // turns back through 180. An end of 370 would go forward by 20.
  return StartValue<float>(
      "Tween::Rotate", &target->gameObject(), [target] { return target->rotation(); },
      [target](float r) { target->SetRotation(r); }, endDegrees, duration, MixFloat);
}

TweenHandle Tween::Jump(Transform* target, Vector3 worldEnd, float jumpPower, int numJumps, float duration) {
  if (!CheckTarget("Tween::Jump", target)) return {};
  // With zero jumps JumpDriver's phase would stay at 0 and the hop would vanish, leaving a plain
  // straight move.
  if (numJumps < 1) {
    Debug::LogError("Tween::Jump needs at least one jump, got " + std::to_string(numJumps) + "; using 1");
    numJumps = 1;
  }
  return Start("Tween::Jump", &target->gameObject(),
               std::make_unique<JumpDriver>(target, worldEnd, jumpPower, numJumps), duration);
}

// A tween of zero length with no driver: the delay is the whole wait, and fn runs as its
// completion callback.
TweenHandle Tween::DelayedCall(float delaySeconds, std::function<void()> fn, GameObject* owner) {
  TweenHandle handle = Start("Tween::DelayedCall", owner, nullptr, 0);
  handle.SetDelay(delaySeconds).SetUpdate(true).OnComplete(std::move(fn));
  return handle;
}

int Tween::Kill(GameObject* owner, bool complete) {
  // A null owner matches nothing here; it does not stand for the tweens started without one.
  if (!owner) return 0;
  TweenManager* m = TweenManager::Find(owner->scene());
  // Find can give null, which counts as no tweens killed.
  return m ? m->Kill(owner, complete) : 0;
}

// Reaches the current scene's tweens, whereas Kill looks in the owner's scene, which may be
// another one.
int Tween::KillAll(bool complete) {
  Scene* scene = Scene::current();
  TweenManager* m = scene ? TweenManager::Find(*scene) : nullptr;
  return m ? m->KillAll(complete) : 0;
}

// Counts in the current scene, and gives 0 when there is no scene or it has no manager.
std::size_t Tween::ActiveCount() {
  Scene* scene = Scene::current();
  TweenManager* m = scene ? TweenManager::Find(*scene) : nullptr;
  return m ? m->ActiveCount() : 0;
}

}  // namespace engine
