#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace Utilities {

// Geometry the battle measures units with, and the small number helpers the
// screens share. Stateless.
//
// "Renderers" are the sprite renderers of an object and of its active
// descendants (disabled renderers count, as long as their object is active);
// their world boxes are unioned in the x-y plane.
class MathUtilities {
 public:
  // The outline of what enemyTarget draws, as ten world points: the corners
  // (minX,minY), (maxX,minY), (minX,maxY), (maxX,maxY), then the midpoint of
  // each corner pair (0,1), (0,2), (0,3), (1,2), (1,3), (2,3), so the centre
  // appears twice. Units build their world points from it when they are created.
  // A missing object or one without renderers logs a warning and gives no points.
  static std::vector<engine::Vector2> GetBoundsWorldPositions(const engine::GameObject* enemyTarget);

  // The drawn width and height (and depth, 0 for flat sprites) of enemyTarget.
  // A missing object logs a warning; both that and an object without renderers
  // give (0, 0, 0).
  static engine::Vector3 GetObjectSize(const engine::GameObject* enemyTarget);

  // wholeValue reduced by percentVal percent: getPercent(10, 200) == 180.
  static float getPercent(float percentVal, float wholeValue);
  // A 0..255 colour channel as 0..1.
  static float getColorPercentage(float rgbValue);

  // One frame of a critically damped spring from current towards target,
  // taking about smoothTime seconds; velocity carries the spring's state from
  // frame to frame. Never overshoots: when the step would pass the target it
  // lands on it and the velocity becomes zero. No speed limit.
  static engine::Vector3 SmoothDamp(engine::Vector3 current, engine::Vector3 target, engine::Vector3& velocity,
                                    float smoothTime, float deltaTime);
};

}  // namespace Utilities
