#pragma once

#include <functional>
#include <utility>

#include "engine/tween/TweenDriver.h"

namespace engine {

// Tweens any value read and written through a getter and a setter; mix
// blends start and end for a progress strictly between the two ends.
template <typename T>
class ValueDriver final : public TweenDriver {
 public:
  using Mix = T (*)(const T& start, const T& end, float e);
  ValueDriver(std::function<T()> getter, std::function<void(T)> setter, T end, Mix mix)
      : getter_(std::move(getter)), setter_(std::move(setter)), start_(end), end_(end), mix_(mix) {}

  void Begin() override { start_ = getter_(); }
  void Apply(float e) override {
    if (e == 1.0f) {
      setter_(end_);
    } else if (e == 0.0f) {
      setter_(start_);
    } else {
      setter_(mix_(start_, end_, e));
    }
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_;
  T end_;
  Mix mix_;
};

}  // namespace engine
