#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

namespace engine {

namespace {

struct Entry {
  const Scene* scene;
  std::weak_ptr<TweenManager> manager;
};

// Weak: the scene's hook holds the manager. An expired entry belongs to a
// scene that is gone, even when a new scene now lives at the same address.
std::vector<Entry>& Registry() {
  static std::vector<Entry> registry;
  return registry;
}

}  // namespace

TweenManager* TweenManager::Find(const Scene& scene) {
  for (const Entry& e : Registry()) {
    if (e.scene != &scene) continue;
    if (auto m = e.manager.lock()) return m.get();
  }
  return nullptr;
}

TweenManager& TweenManager::Of(Scene& scene) {
  if (TweenManager* m = Find(scene)) return *m;
  auto& registry = Registry();
  std::erase_if(registry, [](const Entry& e) { return e.manager.expired(); });
  auto manager = std::make_shared<TweenManager>();
  registry.push_back({&scene, manager});
  scene.AddTweenPhaseHook([manager] { manager->Step(); });
  return *manager;
}

TweenHandle TweenManager::Add(std::shared_ptr<TweenCore> tween) {
  TweenHandle handle{std::weak_ptr<TweenCore>(tween)};
  tweens_.push_back(std::move(tween));
  return handle;
}

void TweenManager::Step() {
  const float scaled = Time::deltaTime();
  const float real = Time::unscaledDeltaTime();
  // Ended tweens leave only here, so a callback never outlives its own tween's storage.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<TweenCore> t = tweens_[i];
    t->Advance(t->ignoresTimeScale() ? real : scaled);
  }
  std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return !t->live(); });
}

int TweenManager::Kill(const GameObject* owner, bool complete) {
  if (!owner) return 0;
  int ended = 0;
  // Tweens that completion callbacks start are not this call's to end.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<TweenCore> t = tweens_[i];
    if (!t->live() || !t->ownedBy(owner)) continue;
    t->Kill(complete);
    ++ended;
  }
  return ended;
}

int TweenManager::KillAll(bool complete) {
  int ended = 0;
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<TweenCore> t = tweens_[i];
    if (!t->live()) continue;
    t->Kill(complete);
    ++ended;
  }
  return ended;
}

std::size_t TweenManager::ActiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<TweenCore>& t) { return t->live(); }));
}

}  // namespace engine
