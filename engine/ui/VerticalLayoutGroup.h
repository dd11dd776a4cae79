#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace engine {

// Children in a column, top to bottom in sibling order.
class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
  const char* typeName() const override { return "VerticalLayoutGroup"; }
};

}  // namespace engine
