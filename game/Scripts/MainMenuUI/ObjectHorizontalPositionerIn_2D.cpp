/*
 * Lines objects up with the sides of the camera's view: it works out half the view's width from
 * the camera's size and the logical screen, then sets x for the left list and the right list.
 * Start does this once, so a later camera move needs another PositionObjects call.
 */
#include "Scripts/MainMenuUI/ObjectHorizontalPositionerIn_2D.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace MainMenuUI {

namespace {
// The logical screen every window shows, letterboxed.
constexpr float kScreenWidth = 1080;
constexpr float kScreenHeight = 1920;

void Place(const std::vector<ObjectOffsetIn2D>& objects, float edgeX) {
  for (const ObjectOffsetIn2D& entry : objects) {
    if (!entry.gameObject) continue;
    engine::Transform& t = entry.gameObject->transform();
    engine::Vector3 p = t.position();
    // The offset is added on both sides, so an object on the right needs a negative one to sit
    // inside the view.
    p.x = edgeX + entry.offsetX;
    t.SetPosition(p);
  }
}
}  // namespace

void ObjectHorizontalPositionerIn_2D::Start() { PositionObjects(); }

void ObjectHorizontalPositionerIn_2D::PositionObjects() {
  engine::Camera* camera = engine::Camera::main(scene());
  if (!camera) return;
  PositionObjects(camera->orthographicSize, kScreenWidth, kScreenHeight, camera->transform().position().x);
}

void ObjectHorizontalPositionerIn_2D::PositionObjects(float orthographicSize, float screenWidth, float screenHeight,
                                                      float cameraX) {
  if (screenHeight <= 0) return;
  // With 1080 by 1920 and size 9.6: 0.5625 × 9.6 = 5.4.
  const float halfWidth = screenWidth / screenHeight * orthographicSize;
  Place(leftObjects, cameraX - halfWidth);
  Place(rightObjects, cameraX + halfWidth);
}

}  // namespace MainMenuUI
