#include "Scripts/Gameplay/TriggerProxy.h"

#include <string>

#include "engine/core/Debug.h"

namespace Gameplay {

void TriggerProxy::CallTrigger(int eventIndex) {
  if (eventIndex < 0 || static_cast<std::size_t>(eventIndex) >= TriggeredEvents.size()) {
    engine::Debug::LogWarning("Invalid event index: " + std::to_string(eventIndex));
    return;
  }
  // An entry nobody wired has no call-backs and does nothing.
  TriggeredEvents[static_cast<std::size_t>(eventIndex)].Invoke();
}

}  // namespace Gameplay
