#pragma once

namespace engine {

// What a tween moves: it reads its start when the tween begins (its first
// update after the delay) and writes the value for an eased progress.
class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  virtual void Begin() = 0;
  // e = 0 writes the start and e = 1 the end, both exactly; overshooting
  // curves pass values outside 0..1.
  virtual void Apply(float e) = 0;
};

}  // namespace engine
