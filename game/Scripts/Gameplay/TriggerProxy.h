#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Gameplay {

// Lets an animation reach scene call-backs by number: the animation's event
// calls CallTrigger with the index of one of the events wired on this object.
class TriggerProxy : public engine::Component {
 public:
  const char* typeName() const override { return "TriggerProxy"; }

  std::vector<engine::Event<>> TriggeredEvents;

  // An index outside the list only warns.
  void CallTrigger(int eventIndex);
};

}  // namespace Gameplay
