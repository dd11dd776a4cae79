/*
 * Picks the camera in use and converts between world units and canvas pixels. Cameras enter a
 * shared list when constructed and leave it when destroyed, so a lookup walks that list in
 * creation order and the earliest usable one wins. Both conversions use the same scale and the
 * object's position.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
constexpr float kW = static_cast<float>(Renderer::kLogicalWidth);
constexpr float kH = static_cast<float>(Renderer::kLogicalHeight);
}  // namespace

std::vector<Camera*>& Camera::Registry() {
  static auto* cameras = new std::vector<Camera*>();  // creation order; outlives every scene
  return *cameras;
}

Camera::Camera() { Registry().push_back(this); }
Camera::~Camera() { std::erase(Registry(), this); }

Camera* Camera::main() {
  const Scene* scene = Scene::current();
  return scene ? main(*scene) : nullptr;
}

Camera* Camera::main(const Scene& scene) {
  for (Camera* c : Registry()) {
    if (c->isActiveAndEnabled() && &c->scene() == &scene) return c;
  }
  return nullptr;
}

float Camera::aspect() { return kW / kH; }

// The lower bound keeps the scale finite for a zero or negative size. Size 10 gives 1920 / 20 = 96
// pixels per unit.
float Camera::pixelsPerUnit() const { return kH / (2 * std::max(orthographicSize, 1e-4f)); }

Vector2 Camera::viewSize() const {
  const float h = 2 * orthographicSize;
  return {h * aspect(), h};
}

Rect Camera::viewRect() const {
  const Vector2 size = viewSize();
  const Vector3 p = transform().position();
  return {p.x - size.x / 2, p.y - size.y / 2, size.x, size.y};
}

Vector2 Camera::WorldToScreen(Vector3 world) const {
  const Vector3 p = transform().position();
  const float k = pixelsPerUnit();
  // Screen y grows downwards, hence the minus: at size 10 with the camera at the origin, (1, 1)
  // lands on (636, 864).
  return {kW / 2 + (world.x - p.x) * k, kH / 2 - (world.y - p.y) * k};
}

Vector3 Camera::ScreenToWorld(Vector2 screen) const {
  const Vector3 p = transform().position();
  const float k = pixelsPerUnit();
  return {p.x + (screen.x - kW / 2) / k, p.y - (screen.y - kH / 2) / k, 0};
}

}  // namespace engine
