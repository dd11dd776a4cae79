#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

class Transform;

// Moves a transform's world position along a straight line to the end while
// hopping: each of the jumps rises jumpPower above the line at its middle and
// comes back onto it, so the last one lands exactly on the end.
class JumpDriver final : public TweenDriver {
 public:
  JumpDriver(Transform* target, Vector3 end, float jumpPower, int numJumps)
      : target_(target), end_(end), power_(jumpPower), jumps_(numJumps) {}

  void Begin() override;
  void Apply(float e) override;

 private:
  Transform* target_;
  Vector3 start_{};
  Vector3 end_;
  float power_;
  int jumps_;
};

}  // namespace engine
