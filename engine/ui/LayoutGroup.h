#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Alignment.h"

namespace engine {

class RectTransform;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children of its object inside its rect, minus padding.
// Runs in LateUpdate each frame (the topmost layout of a tree lays out the
// whole tree, children's sizes first), or at once through Rebuild().
// Placed children are pinned to the parent's top-left corner (their anchors
// are overwritten); inactive children and those whose LayoutElement says
// ignoreLayout are skipped.
class LayoutGroup : public Component {
 public:
  const char* typeName() const override { return "LayoutGroup"; }

  Padding padding;
  Alignment childAlignment = Alignment::UpperLeft;

  // Lays out this object's subtree now.
  void Rebuild();
  // Places the direct children; the rebuilder calls it after sizes are fitted.
  virtual void SetLayout() = 0;
  // The size the children need, padding included, in local units.
  virtual Vector2 PreferredSize() const = 0;

  void LateUpdate() override;

  // The children taken into the layout, in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;
  // A child's size for the layout: its LayoutElement's preferred size or its current size.
  static Vector2 ChildSize(const RectTransform& child);

 protected:
  Vector2 InnerSize() const;
  // Pins child to the parent's top-left and gives it this top-left corner and size.
  static void Place(RectTransform& child, Vector2 topLeft, Vector2 size);
};

}  // namespace engine
