/*
 * Advances a body by semi-implicit Euler: gravity changes the velocity first, and the position
 * step uses the new velocity.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void Rigidbody2D::FixedUpdate() {
  if (!simulated || bodyType == RigidbodyType2D::Static) return;
  const float dt = Time::fixedDeltaTime();
  if (bodyType == RigidbodyType2D::Dynamic) velocity = velocity + gravity * (gravityScale * dt);
  // A resting body leaves its transform unwritten.
  if (velocity == Vector2{}) return;
  Transform& t = transform();
  t.SetPosition(t.position() + Vector3(velocity * dt));
}

}  // namespace engine
