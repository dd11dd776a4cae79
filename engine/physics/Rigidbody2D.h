#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// The 2D body flags units carry. Each fixed step a simulated body that is not
// static moves its transform by velocity × the fixed step; a dynamic one first
// gains gravity × gravityScale (set gravityScale to 0 for top-down movers).
// There is no collision response: bodies pass through each other.
class Rigidbody2D : public Component {
 public:
  const char* typeName() const override { return "Rigidbody2D"; }

  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  bool simulated = true;
  float gravityScale = 1;
  Vector2 velocity{};

  bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
  // true: kinematic; false: dynamic.
  void SetKinematic(bool kinematic) {
    bodyType = kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
  }

  // World gravity, in units per second squared.
  static inline Vector2 gravity{0, -9.81f};

  void FixedUpdate() override;
};

}  // namespace engine
