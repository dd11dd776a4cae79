/*
 * Adds equal parabolic hops to a straight move.
 */
#include "engine/tween/JumpDriver.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void JumpDriver::Begin() { start_ = target_->position(); }

void JumpDriver::Apply(float e) {
  if (e == 1.0f) {
    target_->SetPosition(end_);
    return;
  }
  Vector3 p = Vector3::Lerp(start_, end_, e);
  // With two jumps, e = 0.25 gives f = 0.5, the top: 4 * 0.5 * 0.5 = 1 times power_.
  const double phase = static_cast<double>(e) * jumps_;
  const double f = phase - std::floor(phase);
  p.y += static_cast<float>(4.0 * power_ * f * (1.0 - f));
  target_->SetPosition(p);
}

}  // namespace engine
