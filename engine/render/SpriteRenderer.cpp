/*
 * Works out where a sprite's quad lies in the world and keeps the list of living renderers. A
 * renderer joins the list when built and leaves it when destroyed. The corners come from the
 * sprite's size and pivot put through the transform, and the bounds are the box around them.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
std::vector<SpriteRenderer*>& Registry() {
  static auto* registry = new std::vector<SpriteRenderer*>();  // outlives every scene, even static ones
  return *registry;
}
std::uint64_t gNextCreation = 1;
}  // namespace

// Reads the size before push_back, so registryIndex_ is the slot this renderer is about to take.
SpriteRenderer::SpriteRenderer() : creationIndex_(gNextCreation++), registryIndex_(Registry().size()) {
  Registry().push_back(this);
}

SpriteRenderer::SpriteRenderer(SpritePtr s, int order) : SpriteRenderer() {
  sprite = std::move(s);
  sortingOrder = order;
}

SpriteRenderer::~SpriteRenderer() {
  // Swap with the last entry so removal stays constant time.
  auto& reg = Registry();
  // The last entry may be this very renderer; it then overwrites itself and is popped.
  SpriteRenderer* last = reg.back();
  reg[registryIndex_] = last;
  last->registryIndex_ = registryIndex_;
  reg.pop_back();
}

const std::vector<SpriteRenderer*>& SpriteRenderer::all() { return Registry(); }

bool SpriteRenderer::WorldCorners(Vector3 corners[4]) const {
  const Transform& t = transform();
  if (!sprite) {
    const Vector3 p = t.position();
    std::fill(corners, corners + 4, p);
    return false;
  }
  const Vector2 size = sprite->worldSize();
  const Vector2 pivot = sprite->pivot();
  // A 2 by 4 sprite with pivot (0.5, 0) starts at (-1, 0).
  const Vector3 bl{-pivot.x * size.x, -pivot.y * size.y, 0};
  corners[0] = t.TransformPoint(bl);
  corners[1] = t.TransformPoint(bl + Vector3{size.x, 0, 0});
  corners[2] = t.TransformPoint(bl + Vector3{0, size.y, 0});
  // The transform is affine: the fourth corner follows from the other three.
  corners[3] = corners[1] + corners[2] - corners[0];
  return true;
}

Rect SpriteRenderer::bounds() const {
  Vector3 c[4];
  // Without a sprite the corners coincide, giving a zero-sized box.
  WorldCorners(c);
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, c[i].x);
    maxX = std::max(maxX, c[i].x);
    minY = std::min(minY, c[i].y);
    maxY = std::max(maxY, c[i].y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
