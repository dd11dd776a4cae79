/*
 * Measures what an object draws and does small number work. Both size queries start from one union
 * of sprite renderer boxes: one expands it into outline points, the other returns its width and
 * height. The spring step writes its new velocity through a reference, so the caller must keep
 * that value between frames.
 */
#include "Scripts/Utilities/MathUtilities.h"

#include <algorithm>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Utilities {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {

// The union of the world boxes of every renderer under go (itself included),
// or nothing when it draws nothing.
std::optional<Rect> UnionOfRendererBounds(const engine::GameObject& go) {
  const auto renderers = go.GetComponentsInChildren<engine::SpriteRenderer>();
  if (renderers.empty()) return std::nullopt;
  // Starting from a real box rather than zeros keeps the origin out of the union when everything
  // is drawn away from it.
  Rect first = renderers.front()->bounds();
  float minX = first.x, minY = first.y, maxX = first.x + first.w, maxY = first.y + first.h;
  for (const engine::SpriteRenderer* r : renderers) {
    const Rect b = r->bounds();
    minX = std::min(minX, b.x);
    minY = std::min(minY, b.y);
    maxX = std::max(maxX, b.x + b.w);
    maxY = std::max(maxY, b.y + b.h);
  }
  return Rect{minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

std::vector<Vector2> MathUtilities::GetBoundsWorldPositions(const engine::GameObject* enemyTarget) {
  if (!enemyTarget) {
    engine::Debug::LogWarning("enemyTarget is null!");
    return {};
  }
  const std::optional<Rect> box = UnionOfRendererBounds(*enemyTarget);
  if (!box) {
    engine::Debug::LogWarning("No Renderers found on this object or its children!");
    return {};
  }
  const float minX = box->x, minY = box->y, maxX = box->x + box->w, maxY = box->y + box->h;
  const Vector2 c[4] = {{minX, minY}, {maxX, minY}, {minX, maxY}, {maxX, maxY}};
  std::vector<Vector2> points(c, c + 4);
  // Four corners and their six pairs make ten points.
  points.reserve(10);
  for (int i = 0; i < 4; ++i) {
    for (int j = i + 1; j < 4; ++j) points.push_back((c[i] + c[j]) / 2.0f);
  }
  return points;
}

Vector3 MathUtilities::GetObjectSize(const engine::GameObject* enemyTarget) {
  if (!enemyTarget) {
    engine::Debug::LogWarning("enemyTarget is null!");
    return Vector3::zero();
  }
  const std::optional<Rect> box = UnionOfRendererBounds(*enemyTarget);
  if (!box) return Vector3::zero();
  // Sprites are flat: their boxes have no depth.
  return {box->w, box->h, 0};
}

float MathUtilities::getPercent(float percentVal, float wholeValue) {
  // Dividing by -100 turns the added share into a reduction: 10 and 200 give 200 + 2000 / -100 =
  // 180. A negative percentage raises the value.
  return wholeValue + (percentVal * wholeValue) / -100.0f;
}

float MathUtilities::getColorPercentage(float rgbValue) { return rgbValue / 255.0f; }

Vector3 MathUtilities::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                                  float deltaTime) {
  // The floor keeps the division below finite when smoothTime is zero or negative.
  const float t = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / t;
  const float x = omega * deltaTime;
  // Approximates exp(-x) with a polynomial: at x = 1 it is 1 / 2.715, about 0.368.
  const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vector3 change = current - target;
  const Vector3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * k;
  Vector3 output = target + (change + temp) * k;
  const Vector3 toTarget = target - current;
  const Vector3 past = output - target;
  // A positive dot product means the output lies beyond the target as seen from current.
  if (toTarget.x * past.x + toTarget.y * past.y + toTarget.z * past.z > 0) {
    output = target;
    velocity = Vector3::zero();
  }
  return output;
}

}  // namespace Utilities
