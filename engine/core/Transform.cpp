/*
 * Places objects in a tree, turning local positions, rotations and scales into world ones by
 * walking up the parents. World setters convert back through the parent and store only local
 * values. SetParent also keeps the child lists and the objects' activity in step with the tree,
 * and Moved drops remembered positions of a whole subtree.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Turns about the z axis, leaving z alone: 90 degrees takes (1, 0) to (0, 1).
Vector3 Rotate(Vector3 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * kDeg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Up the parents one by one, each applying its scale, rotation and offset
  // in that order (units' outline points ask this thousands of times a frame).
  Vector3 p = local;
  for (const Transform* t = this; t; t = t->parent_) {
    p = Rotate(Vector3::Scale(p, t->localScale_), t->localRotation_) + t->localPosition_;
  }
  return p;
}

// Undoes TransformPoint in reverse: the topmost parent first, and at each level offset, then
// rotation, then scale. An axis with scale 0 cannot be undone and gives 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = Rotate(p - localPosition_, -localRotation_);
  auto inv = [](float s) { return s == 0 ? 0.0f : 1.0f / s; };
  return {p.x * inv(localScale_.x), p.y * inv(localScale_.y), p.z * inv(localScale_.z)};
}

Vector3 Transform::ComputePosition() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::Moved() {
  if (!positionKnown_) return;  // nothing below is remembered either
  positionKnown_ = false;
  for (Transform* child : children_) child->Moved();
}

void Transform::SetPosition(Vector3 world) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

float Transform::rotation() const { return localRotation_ + (parent_ ? parent_->rotation() : 0.0f); }
void Transform::SetRotation(float worldDegrees) {
  SetLocalRotation(worldDegrees - (parent_ ? parent_->rotation() : 0.0f));
}

// Multiplies the scales axis by axis and leaves rotations out of account.
Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Refusing a parent from its own subtree keeps the tree free of loops, on which the walks up the
  // parents would never end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  const bool wasActive = gameObject().activeInHierarchy();
  // World values are read before the parent changes, as they depend on it.
  const Vector3 world = position();
  const float worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  Moved();
  gameObject().RefreshHierarchyActive();
  if (worldPositionStays) {
    SetPosition(world);
    SetRotation(worldRot);
    const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // A world scale of 2 under a parent scale of 4 becomes 0.5; under a parent scale of 0 the
    // world scale is used as it is.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  }
  const bool nowActive = gameObject().activeInHierarchy();
  // Comes last, when the tree and the pose are settled.
  if (wasActive != nowActive) gameObject().PropagateActivity(nowActive);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

// The index counts the list without this child: in A, B, C, moving A to 1 gives B, A, C.
void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  std::erase(list, this);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

// The huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Follows names separated by slashes, one level each: "a/b" is child b of child a. The first match
// on a level is final, with no return to a later sibling of the same name. An empty path gives
// this transform itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_) {
      if (c->gameObject().name() == part && !c->gameObject().destroyPending()) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(at);
}

// Searches depth first, so a match deep under the first child comes before the second child.
// Subtrees being destroyed are skipped whole.
Transform* Transform::FindDeep(std::string_view name) const {
  for (Transform* c : children_) {
    if (c->gameObject().destroyPending()) continue;
    if (c->gameObject().name() == name) return c;
    if (Transform* t = c->FindDeep(name)) return t;
  }
  return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == other) return true;
  }
  return false;
}

}  // namespace engine
