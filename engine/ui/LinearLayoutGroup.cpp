/*
 * Lays out children in one line, with the same code for rows and columns: Main and Cross pick x or
 * y by direction. SetLayout first settles the sizes and their total, then places the children with
 * a running cursor. PreferredSize measures the same children but ignores the control flags.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Along the line is "main", across it is "cross".
float& Main(Vector2& v, bool vertical) { return vertical ? v.y : v.x; }
// Returns a reference, so callers can assign through it as well as read.
float& Cross(Vector2& v, bool vertical) { return vertical ? v.x : v.y; }
}  // namespace

void LinearLayoutGroup::SetLayout() {
  const std::vector<RectTransform*> children = LayoutChildren();
  if (children.empty()) return;
  const bool v = vertical_;
  Vector2 inner = InnerSize();
  const bool controlMain = v ? controlChildHeight : controlChildWidth;
  const bool controlCross = v ? controlChildWidth : controlChildHeight;
  const float n = static_cast<float>(children.size());
  // The gaps come off before sharing: a length of 320 with three children and spacing 10 gives 300
  // / 3 = 100 each. If the gaps alone exceed the length, the share is 0.
  const float shared = std::max(0.0f, (Main(inner, v) - spacing * (n - 1)) / n);

  std::vector<Vector2> sizes;
  float total = spacing * (n - 1);
  for (RectTransform* c : children) {
    Vector2 s = ChildSize(*c);
    if (controlMain) Main(s, v) = shared;
    if (controlCross) Cross(s, v) = Cross(inner, v);
    total += Main(s, v);
    sizes.push_back(s);
  }

  Vector2 align = AlignmentFactors(childAlignment);
  Vector2 start{padding.left, padding.top};
  // The leftover length is negative when the children overflow; with a factor of 0.5 the line then
  // sticks out equally at both ends.
  float cursor = Main(start, v) + (Main(inner, v) - total) * Main(align, v);
  for (size_t i = 0; i < children.size(); ++i) {
    Vector2 s = sizes[i];
    Vector2 topLeft;
    Main(topLeft, v) = cursor;
    Cross(topLeft, v) = Cross(start, v) + (Cross(inner, v) - Cross(s, v)) * Cross(align, v);
    Place(*children[i], topLeft, s);
    cursor += Main(s, v) + spacing;
  }
}

Vector2 LinearLayoutGroup::PreferredSize() const {
  const std::vector<RectTransform*> children = LayoutChildren();
  const bool v = vertical_;
  float main = 0, cross = 0;
  for (RectTransform* c : children) {
    Vector2 s = ChildSize(*c);
    main += Main(s, v);
    cross = std::max(cross, Cross(s, v));
  }
  // The check matters because size() is unsigned: with no children, size() - 1 would wrap round to
  // a huge number.
  if (!children.empty()) main += spacing * static_cast<float>(children.size() - 1);
  Vector2 out;
  Main(out, v) = main;
  Cross(out, v) = cross;
  return {out.x + padding.left + padding.right, out.y + padding.top + padding.bottom};
}

}  // namespace engine
