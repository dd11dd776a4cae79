#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

enum class ColliderShape2D { Circle, Box };

// A circle or an axis-aligned box in the x-y plane, placed at the transform
// (plus offset) and sized by its world scale; box rotation is ignored.
// Overlaps are looked for in the fixed step by colliders whose object (or a
// parent) has a simulated Rigidbody2D, against every other enabled collider of
// the scene. When a pair starts or stops overlapping and at least one of the
// two is a trigger, both colliders raise onTriggerEnter / onTriggerExit with
// the other one. Solid contacts are not resolved.
class Collider2D : public Component {
 public:
  const char* typeName() const override { return "Collider2D"; }

  ColliderShape2D shape = ColliderShape2D::Circle;
  float radius = 0.5f;
  Vector2 size{1, 1};
  Vector2 offset{};
  bool isTrigger = false;

  Event<Collider2D*> onTriggerEnter;
  Event<Collider2D*> onTriggerExit;

  bool Overlaps(const Collider2D& other) const;
  Vector2 worldCenter() const;
  // Circle: the world radius; box: half the world size.
  Vector2 worldExtents() const;
  bool IsTouching(const Collider2D* other) const;

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  void Forget(const Collider2D* other);
  std::vector<Handle<Collider2D>> touching_;
};

}  // namespace engine
