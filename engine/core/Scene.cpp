/*
 * Runs object lifecycles and the frame loop: objects are created, woken, stepped through per-phase
 * lists, then marked, queued and swept out. Instantiate brackets a template's build so that waking
 * waits for the complete tree. Step walks cached lists, which PlanFrame rebuilds only after
 * ReplanFrame has marked them stale. Deferred destruction sets destroyPending_ at once, but memory
 * goes later, in FlushDestroyed, once the frame's phases or the outermost handler scope are over.
 * Queues and phase lists hold handles, which read null once their target is gone.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/ActionScope.h"
#include "engine/core/Debug.h"
#include "engine/core/HandlerGuard.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
Scene* gCurrent = nullptr;
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

// Remembers the scene that was current, so the destructor can make it current again.
Scene::Scene() : previous_(gCurrent) {
  static std::uint64_t lastId = 0;
  id_ = ++lastId;
  gCurrent = this;
}

Scene::~Scene() {
  // Tear down as a closing scene does: every component hears OnDisable and OnDestroy.
  ActionScope action;
  inFrame_ = false;
  // Stopped here so that no routine resumes during the teardown, and again below for routines the
  // handlers start.
  routines_.StopAll();
  for (auto& o : objects_) {
    for (auto& c : o->components_) {
      if (c->enabledCalled_ && c.get() != o->transform_) {
        // Cleared before the call, so the component cannot be told twice. This loop finishes for
        // the whole scene before the first OnDestroy below.
        c->enabledCalled_ = false;
        RunHandler(c.get(), "OnDisable", [&] { c->OnDisable(); });
      }
    }
  }
  for (auto& o : objects_) {
    for (auto& c : o->components_) {
      if (c->awoken_ && c.get() != o->transform_) RunHandler(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
    }
  }
  routines_.StopAll();
  // Both indexes hold raw pointers into objects_, so they are emptied first.
  tagIndex_.clear();
  behaving_.clear();
  objects_.clear();
  if (gCurrent == this) gCurrent = previous_;
}

Scene* Scene::current() { return gCurrent; }

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
  GameObject* g = objects_.back().get();
  // Orders only grow, so appending keeps objects_ and the tag's list sorted by creation.
  g->order_ = nextOrder_++;
  tagIndex_[g->tag_].push_back(g);
  if (parent) g->transform().SetParent(parent, false);
  if (building()) pendingWake_.push_back(g);
  return g;
}

GameObject* Scene::Instantiate(const ObjectTemplate& tpl, Vector3 position, Transform* parent) {
  if (!tpl.build) return nullptr;
  BeginBuild();
  GameObject* g = tpl.build(*this, parent);
  // Set before EndBuild wakes the tree, so Awake and OnEnable already see the final position.
  if (g) g->transform().SetPosition(position);
  Handle<GameObject> h(g);
  EndBuild();
  return h.get();  // null when the new object destroyed itself while waking
}

GameObject* Scene::Instantiate(const ObjectTemplate& tpl, Transform* parent) {
  if (!tpl.build) return nullptr;
  BeginBuild();
  Handle<GameObject> h(tpl.build(*this, parent));
  EndBuild();
  return h.get();
}

void Scene::BeginBuild() { ++buildDepth_; }

void Scene::EndBuild() {
  // Only the outermost close wakes anything: with two scopes open, the first call takes the depth
  // from 2 to 1 and returns, the second reaches 0 and goes on. A call with no scope open is
  // ignored.
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  // Wake in creation order; a handler may create more objects, which wake at once.
  std::vector<Handle<GameObject>> pending;
  for (GameObject* g : pendingWake_) pending.emplace_back(g);
  // Emptied before any handler runs, so a build that a handler opens collects its own objects in a
  // fresh list.
  pendingWake_.clear();
  // Holds back destruction until the whole batch has woken, so an object destroyed by one handler
  // is still in memory for the others.
  EnterHandlers();
  for (auto& h : pending) {
    GameObject* g = h.get();
    if (g && !g->destroyPending_ && g->activeInHierarchy()) Wake(g);
  }
  LeaveHandlers();
}

// Loops by index because a handler may add components and so move the vector's storage. Awake runs
// even for a disabled component; OnEnable needs it enabled, and activity is tested after Awake
// because that handler may have deactivated the object.
void Scene::Wake(GameObject* g) {
  for (size_t i = 0; i < g->components_.size(); ++i) {
    Component* c = g->components_[i].get();
    if (c->destroyPending_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      ReplanFrame();
      RunHandler(c, "Awake", [&] { c->Awake(); });
    }
    if (c->enabled_ && !c->enabledCalled_ && g->activeInHierarchy()) {
      c->enabledCalled_ = true;
      RunHandler(c, "OnEnable", [&] { c->OnEnable(); });
    }
  }
}

// Marks the whole subtree at once, so look-ups and frame phases skip the children too. Only the
// root needs queueing, since DestroyNow walks down from it.
void Scene::MarkForDestroy(GameObject* object) {
  object->destroyPending_ = true;
  ReplanFrame();
  for (Transform* child : object->transform().children()) MarkForDestroy(&child->gameObject());
}

void Scene::Destroy(GameObject* object, float delaySeconds) {
  if (!object) return;
  if (delaySeconds > 0) {
    // The object is not marked yet, so it stays findable and keeps updating until it is due. Asked
    // at game time 10 with a delay of 2.5, it goes at the end of the first frame to reach 12.5.
    delayedDestroys_.push_back({Handle<GameObject>(object), Time::time() + delaySeconds});
    return;
  }
  if (object->destroyPending_) return;
  MarkForDestroy(object);
  destroyQueue_.push_back(Handle<GameObject>(object));
  // Outside a frame and any handler scope, the object is gone before this call returns.
  if (!inFrame_ && handlerDepth_ == 0) FlushDestroyed();
}

// Handlers run between frames make one action each, as a frame does.
void Scene::EnterHandlers() {
  ++handlerDepth_;
  ActionScope::Enter();
}

void Scene::LeaveHandlers() {
  // The flush comes before ActionScope::Leave, so the OnDisable and OnDestroy calls it makes
  // belong to the same action as the handlers that asked for them.
  if (--handlerDepth_ == 0 && !inFrame_) FlushDestroyed();
  ActionScope::Leave();
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  if (component == &component->gameObject().transform()) {
    Debug::LogWarning("A transform cannot be destroyed on its own");
    return;
  }
  component->destroyPending_ = true;
  component->gameObject().ForgetLookups();
  componentDestroyQueue_.push_back(Handle<Component>(component));
  if (!inFrame_ && handlerDepth_ == 0) FlushDestroyed();
}

// Skips the queue and frees the object before returning, so raw pointers to it or its children are
// invalid afterwards. SweepTags reads dead_ through the indexes' raw pointers, so it must run
// before objects_ frees them.
void Scene::DestroyImmediate(GameObject* object) {
  if (!object) return;
  MarkForDestroy(object);
  DestroyNow(object);
  SweepTags();
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->dead_; });
}

void Scene::DestroyComponentNow(Component* c) {
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    RunHandler(c, "OnDisable", [&] { c->OnDisable(); });
  }
  if (c->awoken_) RunHandler(c, "OnDestroy", [&] { c->OnDestroy(); });
  // Comes after the handlers, to catch routines they started, and before the component is freed.
  routines_.StopOwner(c);
  GameObject& g = c->gameObject();
  std::erase_if(g.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  g.ForgetLookups();
  ReplanFrame();
}

void Scene::DestroyNow(GameObject* object) {
  // A copy, because each child removes itself from the parent's children_ as it is destroyed.
  std::vector<Transform*> children = object->transform().children();
  for (Transform* child : children) DestroyNow(&child->gameObject());
  for (auto& c : object->components_) {
    if (c->enabledCalled_ && c.get() != object->transform_) {
      c->enabledCalled_ = false;
      RunHandler(c.get(), "OnDisable", [&] { c->OnDisable(); });
    }
  }
  // Runs after all of the object's OnDisable calls. Children are already dead by now, so handlers
  // run from the leaves up.
  for (size_t i = 0; i < object->components_.size(); ++i) {
    Component* c = object->components_[i].get();
    if (c->awoken_ && c != object->transform_) RunHandler(c, "OnDestroy", [&] { c->OnDestroy(); });
    routines_.StopOwner(c);
  }
  // Detach without waking anything: the object is on its way out.
  Transform& t = object->transform();
  if (t.parent_) {
    std::erase(t.parent_->children_, &t);
    t.parent_ = nullptr;
    t.Moved();
  }
  // Removed from the list by the caller in one sweep.
  object->dead_ = true;
}

void Scene::FlushDestroyed() {
  // Between frames a destruction's handlers are an action of their own.
  ActionScope action;
  bool any = false;
  // Handlers may queue further destruction while this runs. Each round swaps the queues into
  // locals, so the loops never walk a growing vector, and new entries are taken in the next round.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Handle<Component>> comps;
    comps.swap(componentDestroyQueue_);
    for (auto& h : comps) {
      if (Component* c = h.get()) DestroyComponentNow(c);
    }
    std::vector<Handle<GameObject>> queue;
    queue.swap(destroyQueue_);
    for (auto& h : queue) {
      if (GameObject* g = h.get()) {
        // An object queued on its own may already have died as part of another one's subtree.
        if (!g->dead_) {
          DestroyNow(g);
          any = true;
        }
      }
    }
  }
  if (any) {
    // Dead objects stay allocated until here, which keeps the pointers in the tag lists readable
    // for the sweep.
    SweepTags();
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->dead_; });
  }
}

void Scene::RunDelayedCalls() {
  const double now = Time::time();
  // Calls added while running wait for the next frame's pass.
  const size_t count = delayedCalls_.size();
  for (size_t i = 0; i < count; ++i) {
    if (delayedCalls_[i].cancelled || delayedCalls_[i].due > now + kTimeEpsilon) continue;
    Component* target = delayedCalls_[i].target.get();
    if (!target) {
      delayedCalls_[i].cancelled = true;
      continue;
    }
    // Copied because the operation may add delayed calls and reallocate the vector, which is also
    // why entries are reached by index.
    const std::string op = delayedCalls_[i].operation;
    if (delayedCalls_[i].repeat >= 0) {
      // Advances from the old due time, not from now, so late frames cause no drift: due at 2.0
      // with a repeat of 0.5 and run at 2.01, it is next due at 2.5. The floor keeps a repeat of 0
      // moving forward. A call runs at most once per pass, however late it is.
      delayedCalls_[i].due += std::max(delayedCalls_[i].repeat, 1e-4f);
    } else {
      delayedCalls_[i].cancelled = true;
    }
    RunHandler(target, op.c_str(), [&] { target->CallOperation(op); });
  }
  std::erase_if(delayedCalls_, [](const DelayedCall& c) { return c.cancelled; });
}

// Walks behaving_ in creation order, so each phase list has that order too. Whether a component is
// enabled is not tested here but in Step, just before each call.
void Scene::PlanFrame() {
  planStale_ = false;
  startList_.clear();
  fixedList_.clear();
  updateList_.clear();
  lateList_.clear();
  for (GameObject* g : behaving_) {
    if (g->destroyPending_ || !g->activeInHierarchy()) continue;
    for (auto& c : g->components_) {
      if (c.get() == g->transform_ || !c->awoken_) continue;
      const Handle<Component> h(c.get());
      if (!c->started_) startList_.push_back(h);
      if (!(c->idlePhases_ & Component::kIdleFixedUpdate)) fixedList_.push_back(h);
      if (!(c->idlePhases_ & Component::kIdleUpdate)) updateList_.push_back(h);
      if (!(c->idlePhases_ & Component::kIdleLateUpdate)) lateList_.push_back(h);
    }
  }
}

void Scene::Step(float realSeconds) {
  // Everything the frame does is one action: what it stores lands in one commit.
  ActionScope action;
  // From here on, Destroy only queues; the flush at the end does the work.
  inFrame_ = true;
  Time::BeginFrame(realSeconds);

  // Components that take part in this frame: those alive and active now,
  // listed per phase without the ones whose class has nothing to do in it.
  // The lists stand until something they depend on changes (see ReplanFrame).
  if (planStale_) PlanFrame();
  // The lists stay fixed for the whole frame even if a handler marks them stale, so each entry is
  // checked again here. A component disabled or destroyed earlier in the frame is skipped at once,
  // while one that wakes during it waits for the next plan.
  auto each = [](const std::vector<Handle<Component>>& list, auto&& fn) {
    for (auto& h : list) {
      Component* c = h.get();
      if (c && c->started_ && c->isActiveAndEnabled() && !c->gameObject_->destroyPending_) fn(c);
    }
  };

  // Runs before the fixed steps, so a component started here also gets its FixedUpdate and Update
  // in this frame. A disabled one stays listed until it is enabled.
  for (auto& h : startList_) {
    Component* c = h.get();
    if (c && !c->started_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      ReplanFrame();
      RunHandler(c, "Start", [&] { c->Start(); });
    }
  }

  fixedAccumulator_ += Time::deltaTime();
  const double fixed = Time::fixedDeltaTime();
  // Unused time carries over: with a fixed step of 0.02, a frame of 0.05 runs two steps and leaves
  // 0.01 for the next. The margin may leave the remainder slightly below zero, which the next
  // frame makes up.
  while (fixedAccumulator_ + kTimeEpsilon >= fixed) {
    fixedAccumulator_ -= fixed;
    each(fixedList_, [](Component* c) { RunHandler(c, "FixedUpdate", [&] { c->FixedUpdate(); }); });
  }

  each(updateList_, [](Component* c) { RunHandler(c, "Update", [&] { c->Update(); }); });
  routines_.RunFramePhase();
  for (size_t i = 0; i < tweenHooks_.size(); ++i) {
    // Copied because a hook that adds or removes hooks can move or delete the stored one while it
    // runs.
    Hook hook = tweenHooks_[i].second;
    try {
      hook();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Tween phase failed: ") + e.what());
    }
  }
  RunDelayedCalls();
  each(lateList_, [](Component* c) { RunHandler(c, "LateUpdate", [&] { c->LateUpdate(); }); });
  routines_.RunEndOfFramePhase();

  const double now = Time::time();
  for (auto& d : delayedDestroys_) {
    if (d.due <= now + kTimeEpsilon) {
      if (GameObject* g = d.target.get()) {
        if (!g->destroyPending_) {
          MarkForDestroy(g);
          destroyQueue_.push_back(d.target);
        }
      }
      // Resetting the handle lets the erase below drop this entry, together with those whose
      // target died some other way.
      d.target.reset();
    }
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target.get(); });
  // Must run while inFrame_ is still set, so that a Destroy from an OnDestroy handler joins the
  // queue instead of starting a nested flush.
  FlushDestroyed();
  inFrame_ = false;
}

GameObject* Scene::Find(const std::string& name) const {
  for (const auto& o : objects_) {
    if (!o->destroyPending_ && o->name_ == name && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

GameObject* Scene::FindIncludingInactive(const std::string& name) const {
  for (const auto& o : objects_) {
    if (!o->destroyPending_ && o->name_ == name) return o.get();
  }
  return nullptr;
}

// The object must already carry its new tag. It is inserted by creation order, not appended: order
// 9 joining a list of 3, 7 and 12 lands between 7 and 12, so FindWithTag still returns the oldest
// match.
void Scene::Retag(GameObject* object, const std::string& oldTag) {
  if (auto it = tagIndex_.find(oldTag); it != tagIndex_.end()) std::erase(it->second, object);
  std::vector<GameObject*>& list = tagIndex_[object->tag_];
  auto at = std::upper_bound(list.begin(), list.end(), object->order_,
                             [](std::uint64_t order, const GameObject* o) { return order < o->order_; });
  list.insert(at, object);
}

void Scene::SweepTags() {
  auto dead = [](const GameObject* o) { return o->dead_; };
  for (auto& [tag, list] : tagIndex_) std::erase_if(list, dead);
  std::erase_if(behaving_, dead);
}

// An object may get its first component long after it was created, hence the sorted insert.
// Repeated calls do nothing.
void Scene::Behaves(GameObject* object) {
  if (object->behaves_) return;
  object->behaves_ = true;
  auto at = std::upper_bound(behaving_.begin(), behaving_.end(), object->order_,
                             [](std::uint64_t order, const GameObject* o) { return order < o->order_; });
  behaving_.insert(at, object);
}

// An unknown tag gives a shared empty list and adds no entry to the index. The list can include
// inactive objects and ones marked for destruction, so callers filter them out.
const std::vector<GameObject*>& Scene::Tagged(const std::string& tag) const {
  static const std::vector<GameObject*> none;
  auto it = tagIndex_.find(tag);
  return it == tagIndex_.end() ? none : it->second;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
  for (GameObject* o : Tagged(tag)) {
    if (!o->destroyPending_ && o->activeInHierarchy()) return o;
  }
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (GameObject* o : Tagged(tag)) {
    if (!o->destroyPending_ && o->activeInHierarchy()) out.push_back(o);
  }
  return out;
}

int Scene::AddTweenPhaseHook(Hook hook) {
  // Ids start at 1 and are not reused within a scene, so 0 can stand for no hook.
  tweenHooks_.emplace_back(++nextHookId_, std::move(hook));
  return nextHookId_;
}

void Scene::RemoveTweenPhaseHook(int id) {
  std::erase_if(tweenHooks_, [id](const auto& p) { return p.first == id; });
}

void Scene::BroadcastApplicationPause(bool paused) {
  for (auto* c : FindObjectsOfType<Component>()) {
    RunHandler(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
  }
}

void Scene::BroadcastApplicationQuit() {
  for (auto* c : FindObjectsOfType<Component>()) {
    RunHandler(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  }
}

// Goes to the scene that owns the object, which need not be the current one. Null is ignored.
void Destroy(GameObject* object, float delaySeconds) {
  if (object) object->scene().Destroy(object, delaySeconds);
}

void Destroy(Component* component) {
  if (component) component->gameObject().scene().Destroy(component);
}

}  // namespace engine
