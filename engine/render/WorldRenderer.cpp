#include "engine/render/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

struct Item {
  int order;
  std::uint64_t creation;
  const SpriteRenderer* renderer;
  Rect dst;  // logical pixels, before rotation
  float angle;
  bool flipX, flipY;
};

// Kept between frames so drawing allocates nothing once warm.
std::vector<Item>& Scratch() {
  static std::vector<Item> items;
  return items;
}

// From the quad's corners on screen to a rect, a clockwise angle about its
// centre and the mirroring that the angle cannot express.
bool Place(const Camera& camera, const SpriteRenderer& r, Item& item) {
  Vector3 world[4];
  if (!r.WorldCorners(world)) return false;
  Vector2 s[4];
  for (int i = 0; i < 4; ++i) s[i] = camera.WorldToScreen(world[i]);
  const float minX = std::min({s[0].x, s[1].x, s[2].x, s[3].x});
  const float maxX = std::max({s[0].x, s[1].x, s[2].x, s[3].x});
  const float minY = std::min({s[0].y, s[1].y, s[2].y, s[3].y});
  const float maxY = std::max({s[0].y, s[1].y, s[2].y, s[3].y});
  if (!std::isfinite(minX + maxX + minY + maxY)) return false;
  if (maxX <= 0 || minX >= Renderer::kLogicalWidth || maxY <= 0 || minY >= Renderer::kLogicalHeight) return false;

  const Vector2 across = s[1] - s[0];  // the picture's +x on screen
  const Vector2 down = s[0] - s[2];    // the picture's top-to-bottom on screen
  const float w = across.Length(), h = down.Length();
  if (w <= 0 || h <= 0) return false;
  float angle = std::atan2(across.y, across.x) * kRad2Deg;
  const float c = std::cos(angle * kDeg2Rad), sn = std::sin(angle * kDeg2Rad);
  // After rotating, the rect's own "down" is (-sin, cos); pointing the other way is a mirror.
  bool flipY = (down.x * -sn + down.y * c) < 0;
  bool flipX = false;
  flipX ^= r.flipX;
  flipY ^= r.flipY;
  // A half turn equals both flips: keep angles small so mirrored, unrotated
  // sprites take the plain (fast) copy.
  if (angle > 90 || angle < -90) {
    angle += angle > 0 ? -180 : 180;
    flipX = !flipX;
    flipY = !flipY;
  }
  if (std::fabs(angle) < 0.01f) angle = 0;
  const Vector2 centre = (s[0] + s[3]) * 0.5f;
  item.dst = {centre.x - w / 2, centre.y - h / 2, w, h};
  item.angle = angle;
  item.flipX = flipX;
  item.flipY = flipY;
  return true;
}

bool CoversCanvas(const Item& item) {
  const SpriteRenderer& r = *item.renderer;
  return item.angle == 0 && r.sprite->opaque() && r.color.a >= 1 && item.dst.x <= 0 && item.dst.y <= 0 &&
         item.dst.x + item.dst.w >= Renderer::kLogicalWidth && item.dst.y + item.dst.h >= Renderer::kLogicalHeight;
}

}  // namespace

int WorldRenderer::Draw(Scene& scene, Renderer& renderer) {
  const Camera* camera = Camera::main(scene);
  if (!camera) return 0;
  std::vector<Item>& items = Scratch();
  items.clear();
  for (const SpriteRenderer* r : SpriteRenderer::all()) {
    if (!r->sprite || r->color.a <= 0 || !r->isActiveAndEnabled() || &r->scene() != &scene) continue;
    Item item{r->sortingOrder, r->creationIndex(), r, {}, 0, false, false};
    if (Place(*camera, *r, item)) items.push_back(item);
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a.order != b.order ? a.order < b.order : a.creation < b.creation;
  });
  // An opaque picture that covers the whole canvas (a backdrop) hides the
  // background and everything sorted below it.
  size_t first = items.size();
  while (first > 0 && !CoversCanvas(items[first - 1])) --first;
  if (first == 0) {
    renderer.FillRect({0, 0, Renderer::kLogicalWidth, Renderer::kLogicalHeight}, camera->backgroundColor);
  } else {
    --first;
  }
  for (size_t i = first; i < items.size(); ++i) {
    const Item& item = items[i];
    const SpriteRenderer& r = *item.renderer;
    renderer.DrawSprite(*r.sprite, item.dst, r.color, item.angle, item.flipX, item.flipY, r.greyscale);
  }
  return static_cast<int>(items.size() - first);
}

}  // namespace engine
