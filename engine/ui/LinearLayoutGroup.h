#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in one row or one column, spacing apart; the base of the
// vertical and horizontal layout groups.
//  - controlChildWidth / controlChildHeight: the group sets that size of each
//    child: across the line it fills the inner size, along the line the inner
//    length is shared evenly. Otherwise the child keeps its own size.
//  - childAlignment places the line inside the rect and each child across it.
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool controlChildWidth = false;
  bool controlChildHeight = false;

  void SetLayout() override;
  Vector2 PreferredSize() const override;

 protected:
  explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

}  // namespace engine
