#pragma once

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// Where something sits inside a box: text in its rect, children in a layout group.
enum class Alignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// The alignment as fractions of the free space: x 0 left .. 1 right, y 0 top .. 1 bottom.
inline Vector2 AlignmentFactors(Alignment a) {
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}
inline HAlign ToHAlign(Alignment a) { return static_cast<HAlign>(static_cast<int>(a) % 3); }
inline VAlign ToVAlign(Alignment a) { return static_cast<VAlign>(static_cast<int>(a) / 3); }

}  // namespace engine
