#pragma once

#include "engine/core/Component.h"

namespace engine {

// While enabled, its object's subtree is drawn after everything else of its
// canvas and is tried first by raycasts, so an expanded or flying card lies
// above its neighbours without leaving its place in the hierarchy (it keeps
// its layout slot, its parent's alpha and its clipping). Nested overrides
// draw in the order they are met.
class SortingOverride : public Component {
 public:
  const char* typeName() const override { return "SortingOverride"; }

  // True when this object carries an enabled override (so its subtree is lifted).
  static bool Lifts(const class GameObject& object);
};

}  // namespace engine
