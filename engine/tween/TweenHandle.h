#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class TweenCore;

// A cheap reference to a tween. Once the tween has ended (completed, killed,
// or its owner destroyed) every operation on the handle does nothing and the
// queries read false. A default handle names no tween.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

  TweenHandle& SetEase(Ease ease);
  // Seconds to wait before the tween begins (and reads its start value).
  TweenHandle& SetDelay(float seconds);
  // true: runs on real time, unaffected by the time scale.
  TweenHandle& SetUpdate(bool ignoreTimeScale);
  // Rounds to play: -1 forever, 1 (the default) once.
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenHandle& OnUpdate(std::function<void()> fn);
  TweenHandle& OnComplete(std::function<void()> fn);
  // After completion or a kill, not when the owner's destruction ends it.
  TweenHandle& OnKill(std::function<void()> fn);

  void Kill(bool complete = false);
  void Complete();
  void Pause();
  void Play();

  bool IsActive() const;
  // Active and not paused (also while it waits out its delay).
  bool IsPlaying() const;

 private:
  std::weak_ptr<TweenCore> core_;
};

}  // namespace engine
