/*
 * Hands out effect objects, reusing inactive ones before building more. A request scans the
 * handles in creation order and activates the first usable instance, or instantiates the template
 * and appends the result, then starts a timed routine that deactivates it. The active state is the
 * only record of use, so an instance deactivated by other code is free again at once.
 */
#include "Scripts/Utilities/ItemPool.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace Utilities {

engine::GameObject* ItemPool::TakeFreeInstance(bool poolChild) {
  for (const auto& handle : _spawnedInstances) {
    engine::GameObject* instance = handle.get();
    // Something else may have destroyed an instance; it is simply passed over.
    if (!instance || instance->destroyPending() || instance->activeInHierarchy()) continue;
    instance->SetActive(true);
    StartRoutine(DeactivateAfterTime(handle, InstanceLifetime));
    return instance;
  }
  engine::GameObject* instance = CreateInstance(poolChild);
  if (!instance) return nullptr;
  _spawnedInstances.emplace_back(instance);
  StartRoutine(DeactivateAfterTime(engine::Handle<engine::GameObject>(instance), InstanceLifetime));
  return instance;
}

engine::GameObject* ItemPool::CreateInstance(bool poolChild) {
  if (!InstanceTemplate) {
    engine::Debug::LogError("ItemPool on '" + gameObject().name() + "' has no instance template");
    return nullptr;
  }
  engine::GameObject* instance = scene().Instantiate(*InstanceTemplate);
  if (!instance) {
    engine::Debug::LogError("ItemPool on '" + gameObject().name() + "' could not build its template '" +
                            InstanceTemplate->path + "'");
    return nullptr;
  }
  // Handed out means in use, even if the template's root was authored hidden.
  instance->SetActive(true);
  if (poolChild) instance->transform().SetParent(&transform(), true);
  return instance;
}

// The handle is taken by value because the list may reallocate during the wait, and it is resolved
// again afterwards since the instance may be gone.
engine::Routine ItemPool::DeactivateAfterTime(engine::Handle<engine::GameObject> instance, float time) {
  co_await engine::WaitForSeconds{time};
  if (engine::GameObject* g = instance.get()) g->SetActive(false);
}

}  // namespace Utilities
