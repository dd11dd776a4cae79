#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Scene;

// An orthographic camera looking at the world's x/y plane from its object's
// position (rotation ignored). orthographicSize is half the height of the view
// in world units; the width follows from the 9:16 logical canvas, so the
// default 10 shows 11.25 × 20 units. Screen points are logical canvas pixels
// (1080 × 1920, y down).
class Camera : public Component {
 public:
  Camera();
  ~Camera() override;
  const char* typeName() const override { return "Camera"; }

  float orthographicSize = 10;
  Color backgroundColor = Color::FromHex("#31424F");

  // The first active, enabled camera of the current scene (or of the given one); null when none.
  static Camera* main();
  static Camera* main(const Scene& scene);

  static float aspect();  // width / height of the canvas
  // Logical pixels per world unit.
  float pixelsPerUnit() const;
  Vector2 viewSize() const;  // world units
  Rect viewRect() const;     // world units, y up

  Vector2 WorldToScreen(Vector3 world) const;
  // z of the result is 0.
  Vector3 ScreenToWorld(Vector2 screen) const;

 private:
  static std::vector<Camera*>& Registry();
};

}  // namespace engine
