#pragma once

#include "engine/core/Component.h"

namespace engine {

// Per-child overrides for the layout group above: leave the child out, or
// lay it out at a given size instead of its current rect size (negative = not set).
class LayoutElement : public Component {
 public:
  const char* typeName() const override { return "LayoutElement"; }

  bool ignoreLayout = false;
  float preferredWidth = -1;
  float preferredHeight = -1;
};

}  // namespace engine
