/*
 * Arranges children in equal cells. GridShape turns the child count, the constraint and, for
 * Flexible, the current width into columns and rows. SetLayout and PreferredSize both build on it,
 * so the placed block and the reported size agree.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::GridShape(int n, int& columns, int& rows) const {
  const int count = std::max(1, constraintCount);
  switch (constraint) {
    case Constraint::FixedColumnCount:
      columns = count;
      break;
    case Constraint::FixedRowCount:
      // Rounds up: 7 children in 3 rows need (7 + 3 - 1) / 3 = 3 columns.
      columns = std::max(1, (n + count - 1) / count);
      break;
    case Constraint::Flexible: {
      const float step = cellSize.x + spacing.x;
      // One extra spacing is added because the last column has no gap after it: cells of 100 with
      // spacing 10 in a width of 320 give 330 / 110 = 3. The small 1e-4 keeps an exact fit from
      // rounding down.
      const float room = InnerSize().x + spacing.x;
      columns = step > 0 ? std::max(1, static_cast<int>(std::floor(room / step + 1e-4f))) : 1;
      break;
    }
  }
  // Unused columns are dropped, so a single short row is aligned by its real width.
  columns = std::max(1, std::min(columns, std::max(n, 1)));
  rows = n > 0 ? (n + columns - 1) / columns : 0;
}

void GridLayoutGroup::SetLayout() {
  const std::vector<RectTransform*> children = LayoutChildren();
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  int columns = 1, rows = 1;
  GridShape(n, columns, rows);
  const Vector2 block{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  const Vector2 inner = InnerSize();
  const Vector2 align = AlignmentFactors(childAlignment);
  const Vector2 start{padding.left + (inner.x - block.x) * align.x, padding.top + (inner.y - block.y) * align.y};
  // With 7 children in 3 columns, 7 - 2 * 3 = 1 cell is left; at align.x 0.5 it moves right by (3
  // - 1) * 0.5, one full step.
  const int lastRowCells = n - (rows - 1) * columns;
  const float lastRowShift =
      alignLastRow ? (columns - lastRowCells) * (cellSize.x + spacing.x) * align.x : 0.0f;
  for (int i = 0; i < n; ++i) {
    const int col = i % columns, row = i / columns;
    const float shift = row == rows - 1 ? lastRowShift : 0.0f;
    Place(*children[static_cast<size_t>(i)],
          {start.x + shift + col * (cellSize.x + spacing.x), start.y + row * (cellSize.y + spacing.y)}, cellSize);
  }
}

Vector2 GridLayoutGroup::PreferredSize() const {
  const int n = static_cast<int>(LayoutChildren().size());
  int columns = 1, rows = 0;
  GridShape(n, columns, rows);
  const float w = n > 0 ? columns * cellSize.x + (columns - 1) * spacing.x : 0;
  const float h = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0;
  return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

}  // namespace engine
