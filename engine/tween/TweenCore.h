#pragma once

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

// The state of one running tween. The scene's TweenManager owns it and steps
// it once a frame; TweenHandles reach it weakly.
class TweenCore {
 public:
  TweenCore(GameObject* owner, std::unique_ptr<TweenDriver> driver, float duration);

  // Not killed, not completed, and its owner (if it has one) still exists.
  bool live() const { return !killed_ && ownerAlive(); }
  bool ownerAlive() const { return !hasOwner_ || owner_.get() != nullptr; }
  bool ownedBy(const GameObject* object) const { return hasOwner_ && owner_.get() == object; }
  bool paused() const { return paused_; }
  bool ignoresTimeScale() const { return ignoreTimeScale_; }

  void SetEase(Ease ease) { ease_ = ease; }
  void SetDelay(float seconds);
  void SetIgnoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; }
  void SetLoops(int loops, LoopType type);
  void SetPaused(bool paused) { paused_ = paused; }
  void SetOnUpdate(std::function<void()> fn) { onUpdate_ = std::move(fn); }
  void SetOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }
  void SetOnKill(std::function<void()> fn) { onKill_ = std::move(fn); }

  // One frame of dt seconds (game or real time, as the tween asked).
  void Advance(float dt);
  // Jumps to the end: one last OnUpdate, then OnComplete and OnKill.
  void Complete();
  // Ends the tween where it stands (OnKill only), or completes it first.
  void Kill(bool complete);

 private:
  void Begin();
  void Finish();
  void Call(const std::function<void()>& fn) const;

  Handle<GameObject> owner_;
  bool hasOwner_;
  std::unique_ptr<TweenDriver> driver_;
  double duration_;
  double delayLeft_ = 0;
  double elapsed_ = 0;  // within the current round
  Ease ease_ = Ease::OutQuad;
  LoopType loopType_ = LoopType::Restart;
  int loops_ = 1;  // -1: forever
  int roundsDone_ = 0;
  bool ignoreTimeScale_ = false;
  bool started_ = false;
  bool paused_ = false;
  bool finishing_ = false;
  bool killed_ = false;
  std::function<void()> onUpdate_;
  std::function<void()> onComplete_;
  std::function<void()> onKill_;
};

}  // namespace engine
