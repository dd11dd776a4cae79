/*
 * Steps one tween through its life: the delay runs down, the driver reads its start value, and
 * frame time becomes an eased progress that the driver writes. Natural ends and Complete go
 * through Finish, while a plain kill sets killed_ and calls OnKill. Getters, setters and callbacks
 * may end the tween or destroy its owner, so liveness is tested again between steps.
 */
#include "engine/tween/TweenCore.h"

#include <sstream>
#include <string>

#include "engine/core/Debug.h"

namespace engine {

namespace {
// Frame times summed in float fall a hair short of round durations.
constexpr double kTimeEpsilon = 1e-5;

std::string Number(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}
}  // namespace

TweenCore::TweenCore(GameObject* owner, std::unique_ptr<TweenDriver> driver, float duration)
    : owner_(owner), hasOwner_(owner != nullptr), driver_(std::move(driver)), duration_(duration) {}

void TweenCore::SetDelay(float seconds) {
  if (!(seconds >= 0)) {
    Debug::LogError("Tween delay must be zero or more seconds, got " + Number(seconds) + "; using 0");
    seconds = 0;
  }
  if (!started_) delayLeft_ = seconds;
}

void TweenCore::SetLoops(int loops, LoopType type) {
  if (loops == 0 || loops < -1) {
    Debug::LogError("Tween loops must be -1 (forever) or 1 or more, got " + std::to_string(loops) +
                    "; playing once");
    loops = 1;
  }
  loops_ = loops;
  loopType_ = type;
}

void TweenCore::Call(const std::function<void()>& fn) const {
  if (!fn || !ownerAlive()) return;
  // A copy: the callback may replace itself or end the tween that holds it.
  std::function<void()> call = fn;
  call();
}

void TweenCore::Begin() {
  started_ = true;
  delayLeft_ = 0;
  if (driver_ && ownerAlive()) driver_->Begin();
}

void TweenCore::Advance(float dt) {
  if (!live() || paused_ || finishing_) return;
  double step = dt;
  if (!started_) {
    delayLeft_ -= step;
    if (delayLeft_ > kTimeEpsilon) return;
    // Time left over from the delay goes into the first round: 0.01 s left and a 0.016 s frame
    // give a step of 0.006. It is taken before Begin, which zeroes delayLeft_.
    step = delayLeft_ < 0 ? -delayLeft_ : 0;
    Begin();
    if (!live()) return;
  }
  if (duration_ <= 0) {
    Finish();
    return;
  }
  elapsed_ += step;
  // A long frame can end several rounds: with duration 1, elapsed 2.5 and endless loops, two
  // rounds are counted and 0.5 carries over.
  while (elapsed_ + kTimeEpsilon >= duration_) {
    ++roundsDone_;
    if (loops_ >= 0 && roundsDone_ >= loops_) {
      Finish();
      return;
    }
    elapsed_ = elapsed_ > duration_ ? elapsed_ - duration_ : 0;
  }
  const float progress = static_cast<float>(elapsed_ / duration_);
  const bool backwards = loopType_ == LoopType::Yoyo && roundsDone_ % 2 == 1;
  if (driver_) driver_->Apply(Evaluate(ease_, backwards ? 1 - progress : progress));
  if (!live()) return;
  Call(onUpdate_);
}

void TweenCore::Finish() {
  // Set before user code runs, so that a callback calling Kill or Complete returns early instead
  // of finishing twice.
  finishing_ = true;
  // A yoyo with an even number of rounds ends where it began.
  const bool endsAtStart = loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0;
  if (driver_ && ownerAlive()) driver_->Apply(endsAtStart ? 0.0f : 1.0f);
  Call(onUpdate_);
  killed_ = true;
  Call(onComplete_);
  Call(onKill_);
}

void TweenCore::Complete() {
  if (!live() || finishing_) return;
  // An even yoyo ends on its start value, so the start must be read even when the delay is cut
  // short.
  if (!started_) Begin();
  if (!live()) return;
  Finish();
}

void TweenCore::Kill(bool complete) {
  if (!live() || finishing_) return;
  if (complete) {
    Complete();
    return;
  }
  killed_ = true;
  Call(onKill_);
}

}  // namespace engine
