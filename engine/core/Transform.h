#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/BitCast.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Position, z rotation (degrees) and scale relative to the parent. A negative
// x scale mirrors the object and everything below it.
class Transform : public Component {
 public:
  const char* typeName() const override { return "Transform"; }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    if (!Same(localPosition_, p)) {
      localPosition_ = p;
      Moved();
    }
  }
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) {
    if (!Same(localRotation_, degrees)) {
      localRotation_ = degrees;
      Moved();
    }
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    if (!Same(localScale_, s)) {
      localScale_ = s;
      Moved();
    }
  }

  // Remembered until this transform or one above it changes: outline points
  // are measured by many units each frame while most of them stand still.
  Vector3 position() const {
    if (!positionKnown_) {
      // The parents' positions are remembered first: then a transform whose
      // position is not known has none known below it, and a change stops
      // where nothing below is remembered.
      if (parent_) parent_->position();
      position_ = ComputePosition();
      positionKnown_ = true;
    }
    return position_;
  }
  void SetPosition(Vector3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vector3 lossyScale() const;

  // Maps a point from this transform's local space to world space and back.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  Transform* parent() const { return parent_; }
  // Keeps the world position unless worldPositionStays is false.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  // The first object of that name anywhere below (depth first).
  Transform* FindDeep(std::string_view name) const;
  bool IsChildOf(const Transform* other) const;

 private:
  friend class GameObject;
  friend class Scene;
  Vector3 localPosition_{};
  float localRotation_ = 0;
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Vector3 position_{};
  mutable bool positionKnown_ = false;
  Vector3 ComputePosition() const;
  // Called on every change of a local value or of the parent: the remembered
  // world positions of this transform and everything below it are forgotten.
  void Moved();
  // Bit for bit: a value set again unchanged keeps what is remembered (and a
  // zero of the other sign is a change, as the sums below could tell).
  static bool Same(float a, float b) { return BitCast<std::uint32_t>(a) == BitCast<std::uint32_t>(b); }
  static bool Same(Vector3 a, Vector3 b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }
};

}  // namespace engine
