#pragma once

#include "engine/core/Component.h"

namespace engine {

// Resizes its object to the preferred size of what it holds: the layout group
// on the same object, or else its Text. Typical use: a scroll view's content
// growing with its list. The size changes keep the anchors and the pivot
// (content pivoted at its top grows downwards).
class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, PreferredSize };

  const char* typeName() const override { return "ContentSizeFitter"; }

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::PreferredSize;

  // Applies the fit to this object only (children are not laid out).
  void Fit();
  void LateUpdate() override;
};

}  // namespace engine
