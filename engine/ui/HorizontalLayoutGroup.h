#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace engine {

// Children in a row, left to right in sibling order.
class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
  const char* typeName() const override { return "HorizontalLayoutGroup"; }
};

}  // namespace engine
