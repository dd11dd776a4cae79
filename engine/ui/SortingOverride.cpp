/*
 * Looks through the object's overrides and reports a lift once one is enabled.
 */
#include "engine/ui/SortingOverride.h"

#include "engine/core/GameObject.h"

namespace engine {

bool SortingOverride::Lifts(const GameObject& object) {
  for (const SortingOverride* o : object.GetComponents<SortingOverride>()) {
    if (o->enabled()) return true;
  }
  return false;
}

}  // namespace engine
