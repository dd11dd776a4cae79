#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

// The one scene: owns every game object and runs the frame.
// A frame (Step): fixed steps → Start of new components → Update (creation
// order) → routines → tweens and delayed calls → LateUpdate → end-of-frame
// routines → deferred destruction. Input comes before, rendering after.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene that static look-ups use: the most recently created one alive.
  static Scene* current();
  // Unique for the process's lifetime (a new scene may reuse an old one's address).
  std::uint64_t id() const { return id_; }

  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  // Builds a template's tree; its components wake once the whole tree exists.
  GameObject* Instantiate(const ObjectTemplate& tpl, Vector3 position, Transform* parent = nullptr);
  GameObject* Instantiate(const ObjectTemplate& tpl, Transform* parent = nullptr);

  // While a build scope is open, components added to new objects wait with
  // Awake/OnEnable until the outermost scope closes (as a loaded scene does).
  void BeginBuild();
  void EndBuild();

  // Input handled between frames (a tap from the window or a script) runs its
  // handlers inside one of these, so that an object they destroy stays until
  // they are all done, as it would inside a frame.
  class HandlerScope {
   public:
    explicit HandlerScope(Scene& scene) : scene_(scene) { scene_.EnterHandlers(); }
    ~HandlerScope() { scene_.LeaveHandlers(); }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

   private:
    Scene& scene_;
  };
  bool building() const { return buildDepth_ > 0; }

  // Deferred to the end of the frame, or delaySeconds of game time later.
  void Destroy(GameObject* object, float delaySeconds = 0);
  void Destroy(Component* component);
  // Destroys at once (teardown, tests); never call during a frame.
  void DestroyImmediate(GameObject* object);

  // Advances the clocks by realSeconds and runs one frame.
  void Step(float realSeconds);

  // Look-ups in creation order.
  GameObject* Find(const std::string& name) const;  // active objects only
  GameObject* FindIncludingInactive(const std::string& name) const;
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  // Called when an object's tag changes, so the next search by tag sees it.
  void Retag(GameObject* object, const std::string& oldTag);
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (o->destroyPending_ || (!includeInactive && !o->activeInHierarchy())) continue;
      for (T* c : o->GetComponents<T>()) {
        if (includeInactive || c->enabled()) out.push_back(c);
      }
    }
    return out;
  }
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (o->destroyPending_ || (!includeInactive && !o->activeInHierarchy())) continue;
      if (T* c = o->GetComponent<T>()) {
        if (includeInactive || c->enabled()) return c;
      }
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  RoutineScheduler& routines() { return routines_; }

  // Systems that run in the tween phase (tweens, the tweening library's delayed calls).
  using Hook = std::function<void()>;
  int AddTweenPhaseHook(Hook hook);
  void RemoveTweenPhaseHook(int id);

  // The application's notices, sent to every active component.
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationQuit();

 private:
  friend class GameObject;
  friend class Component;
  struct DelayedCall {
    Handle<Component> target;
    std::string operation;
    double due;
    float repeat;  // < 0: once
    bool cancelled = false;
  };
  struct DelayedDestroy {
    Handle<GameObject> target;
    double due;
  };
  void Wake(GameObject* object);
  void RunDelayedCalls();
  void FlushDestroyed();
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* component);
  void MarkForDestroy(GameObject* object);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> pendingWake_;
  std::vector<Handle<GameObject>> destroyQueue_;
  std::vector<Handle<Component>> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<DelayedCall> delayedCalls_;
  std::vector<std::pair<int, Hook>> tweenHooks_;
  int nextHookId_ = 0;
  int buildDepth_ = 0;
  // Lifecycle handlers running outside a frame: destruction they ask for waits
  // until the outermost one returns, so no handler's object vanishes under it.
  int handlerDepth_ = 0;
  void EnterHandlers();
  void LeaveHandlers();
  double fixedAccumulator_ = 0;
  // The objects of each tag in scene order, kept up to date as objects come,
  // go and change their tags: units look for their targets by tag every
  // frame, while effects and projectiles come and go all the time.
  const std::vector<GameObject*>& Tagged(const std::string& tag) const;
  // Drops the objects already taken out of the scene from every tag's list
  // and from behaving_.
  void SweepTags();
  // The objects that were ever given a component besides their transform,
  // in scene order: the only ones a frame's lists are made from (most
  // objects, such as the units' outline points, hold just a transform).
  std::vector<GameObject*> behaving_;
  void Behaves(GameObject* object);
  std::unordered_map<std::string, std::vector<GameObject*>> tagIndex_;
  // Creation order: the scene's list keeps it, and so does each tag's list.
  std::uint64_t nextOrder_ = 0;
  // The per-phase lists of the frame being stepped. They are made again only
  // after something they depend on changed: the objects' activity or
  // destruction, their components coming, waking, starting or showing that
  // a phase has nothing for them (new objects hold only their transform, and
  // destroyed components read null through their handles).
  std::vector<Handle<Component>> startList_, fixedList_, updateList_, lateList_;
  bool planStale_ = true;
  void ReplanFrame() { planStale_ = true; }
  void PlanFrame();
  bool inFrame_ = false;
  RoutineScheduler routines_;
  Scene* previous_ = nullptr;
  std::uint64_t id_ = 0;
};

// Shorthands over the current scene.
void Destroy(GameObject* object, float delaySeconds = 0);
void Destroy(Component* component);

}  // namespace engine
