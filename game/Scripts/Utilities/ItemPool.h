#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Routine.h"

namespace Utilities {

// A pool of effect objects made from one template. Units ask it for a free
// effect each time they heal or are healed; an instance handed out stays
// active for InstanceLifetime seconds of game time and then returns to the
// pool by being deactivated. The pool grows when every instance is in use and
// never shrinks.
class ItemPool : public engine::Component {
 public:
  const char* typeName() const override { return "ItemPool"; }

  const engine::ObjectTemplate* InstanceTemplate = nullptr;
  float InstanceLifetime = 5;

  // Activates the first inactive instance in creation order, or makes a new
  // one (with poolChild, under the pool's object, keeping its world
  // placement), and starts its lifetime. The caller places and starts it.
  // Null when the instance has no component T, or when no instance could be
  // made (logged).
  template <typename T>
  T* GetFreeInstance(bool poolChild) {
    engine::GameObject* instance = TakeFreeInstance(poolChild);
    return instance ? instance->GetComponent<T>() : nullptr;
  }

  // Every instance the pool has made, in creation order (null once destroyed).
  const std::vector<engine::Handle<engine::GameObject>>& spawnedInstances() const { return _spawnedInstances; }

 private:
  engine::GameObject* TakeFreeInstance(bool poolChild);
  engine::GameObject* CreateInstance(bool poolChild);
  // Not cancelled when the instance is handed out again: an instance that was
  // deactivated early and reused still goes back when this one ends.
  engine::Routine DeactivateAfterTime(engine::Handle<engine::GameObject> instance, float time);

  std::vector<engine::Handle<engine::GameObject>> _spawnedInstances;
};

}  // namespace Utilities
