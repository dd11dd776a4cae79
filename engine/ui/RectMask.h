#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips everything below its object to its rect, in drawing and in raycasts
// (a scroll view's viewport). The object's own graphics are not clipped by it.
class RectMask : public Component {
 public:
  const char* typeName() const override { return "RectMask"; }
};

}  // namespace engine
