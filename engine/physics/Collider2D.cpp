/*
 * Detects trigger contacts by polling. Enabled colliders sit in one static list of handles, joined
 * in OnEnable and left in OnDisable. The fixed step of a collider with an active body compares the
 * present geometry with touching_, the remembered contacts, and raises events only where the two
 * differ. A contact is stored on both colliders, so each change has to be made on both sides.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Every enabled collider of every scene; entries are checked for life and scene on use.
std::vector<Handle<Collider2D>>& Enabled() {
  static std::vector<Handle<Collider2D>> all;
  return all;
}

bool Usable(const Collider2D* c) { return c && c->isActiveAndEnabled(); }

}  // namespace

Vector2 Collider2D::worldCenter() const { return transform().TransformPoint(Vector3(offset)).xy(); }

Vector2 Collider2D::worldExtents() const {
  const Vector3 s = transform().lossyScale();
  const float sx = std::fabs(s.x), sy = std::fabs(s.y);
  if (shape == ColliderShape2D::Circle) {
    // A circle stays a circle under uneven scale by taking the larger axis: radius 0.5 at scale
    // (2, 3) becomes 1.5.
    const float r = radius * std::max(sx, sy);
    return {r, r};
  }
  return {size.x * sx / 2, size.y * sy / 2};
}

bool Collider2D::Overlaps(const Collider2D& other) const {
  const Vector2 a = worldCenter(), b = other.worldCenter();
  const Vector2 ea = worldExtents(), eb = other.worldExtents();
  const bool circleA = shape == ColliderShape2D::Circle, circleB = other.shape == ColliderShape2D::Circle;
  // Shapes that just touch count as overlapping, here and in the box tests.
  if (circleA && circleB) return Vector2::Distance(a, b) <= ea.x + eb.x;
  if (!circleA && !circleB) return std::fabs(a.x - b.x) <= ea.x + eb.x && std::fabs(a.y - b.y) <= ea.y + eb.y;
  // Circle against box: the box point nearest the circle's centre.
  const Vector2 c = circleA ? a : b, box = circleA ? b : a, half = circleA ? eb : ea;
  const float r = circleA ? ea.x : eb.x;
  // For a box at (0,0) with half size (1,1) and a circle centred at (3,0.5), the nearest point is
  // (1,0.5), at distance 2. A centre inside the box is its own nearest point, at distance 0.
  const Vector2 nearest{std::clamp(c.x, box.x - half.x, box.x + half.x), std::clamp(c.y, box.y - half.y, box.y + half.y)};
  return Vector2::Distance(c, nearest) <= r;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
  return std::any_of(touching_.begin(), touching_.end(), [other](const Handle<Collider2D>& h) { return h.get() == other; });
}

void Collider2D::OnEnable() { Enabled().push_back(Handle<Collider2D>(this)); }

void Collider2D::OnDisable() {
  std::erase_if(Enabled(), [this](const Handle<Collider2D>& h) { return !h.get() || h.get() == this; });
  // Contacts end quietly: a disabled collider hears nothing more.
  for (const Handle<Collider2D>& h : touching_) {
    // A partner that kept this contact would see no change after a re-enable and raise no enter
    // event.
    if (Collider2D* other = h.get()) other->Forget(this);
  }
  touching_.clear();
}

void Collider2D::Forget(const Collider2D* other) {
  std::erase_if(touching_, [other](const Handle<Collider2D>& h) { return !h.get() || h.get() == other; });
}

void Collider2D::FixedUpdate() {
  const Rigidbody2D* body = gameObject().GetComponentInParent<Rigidbody2D>();
  if (!body || !body->simulated || !body->isActiveAndEnabled()) return;
  Handle<Collider2D> self(this);
  // A copy: handlers may enable or disable colliders.
  const std::vector<Handle<Collider2D>> all = Enabled();
  for (const Handle<Collider2D>& h : all) {
    Collider2D* other = h.get();
    // An earlier handler may have destroyed or disabled this collider, so it is tested again on
    // each round, the handle first.
    if (!self.get() || !Usable(this)) return;
    if (other == this || !Usable(other) || &other->scene() != &scene()) continue;
    if (&other->gameObject() == &gameObject()) continue;
    if (!isTrigger && !other->isTrigger) continue;
    const bool now = Overlaps(*other);
    const bool before = IsTouching(other);
    // When both colliders have bodies, the second one to run finds the contact already recorded
    // and raises nothing twice.
    if (now == before) continue;
    if (now) {
      // Recorded on both sides before any handler runs, so handlers calling IsTouching see the new
      // state.
      touching_.push_back(h);
      other->touching_.push_back(self);
      onTriggerEnter.Invoke(other);
      if (Usable(other) && self.get()) other->onTriggerEnter.Invoke(this);
    } else {
      Forget(other);
      other->Forget(this);
      onTriggerExit.Invoke(other);
      if (Usable(other) && self.get()) other->onTriggerExit.Invoke(this);
    }
  }
}

}  // namespace engine
