#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in cells of cellSize, filling rows left to right, top to bottom.
// The number of columns comes from the constraint: as many as fit the width
// (Flexible), a fixed column count, or as many as a fixed row count needs.
// The block of cells is placed inside the rect by childAlignment; every child
// is resized to the cell size.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  const char* typeName() const override { return "GridLayoutGroup"; }

  Vector2 cellSize{100, 100};
  Vector2 spacing{};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  // A last row with fewer cells than the others is placed within the block by
  // childAlignment as well (centred under a centre alignment), instead of
  // starting at the block's left edge.
  bool alignLastRow = false;

  void SetLayout() override;
  Vector2 PreferredSize() const override;
  // Columns and rows for n children at the current width.
  void GridShape(int n, int& columns, int& rows) const;
};

}  // namespace engine
