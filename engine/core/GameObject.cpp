/*
 * Builds an object around its transform and carries activity changes down the hierarchy. SetActive
 * first refreshes the cached flags below it and only then runs handlers, so a handler that looks
 * at a descendant sees its new state. While the scene is being built, waking is put off: activated
 * objects are queued and attached components are left asleep.
 */
#include "engine/core/GameObject.h"

#include "engine/core/HandlerGuard.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->gameObject_ = this;
  t->objectActive_ = &hierarchyActive_;
  t->transform_ = transform_;
  // Marked as already woken and enabled, so the activation pass calls neither Awake nor OnEnable
  // on the transform.
  t->awoken_ = true;
  t->enabledCalled_ = true;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

// The slots are used in a ring: once all are filled, the newest result replaces the oldest.
void GameObject::Remember(const void* key, void* found) const {
  lookups_[nextLookup_] = {key, found};
  nextLookup_ = static_cast<std::uint8_t>((nextLookup_ + 1) % kLookups);
}

void GameObject::RefreshHierarchyActive() {
  const Transform* parent = transform_->parent();
  // Reads the parent's cached flag, so a parent has to be refreshed before its children.
  const bool now = activeSelf_ && (!parent || parent->gameObject().hierarchyActive_);
  if (now == hierarchyActive_) return;  // the subtree below follows this object only
  hierarchyActive_ = now;
  scene_->ReplanFrame();
  for (Transform* child : transform_->children()) child->gameObject().RefreshHierarchyActive();
}

void GameObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  std::string old = std::move(tag_);
  tag_ = std::move(tag);
  scene_->Retag(this, old);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  RefreshHierarchyActive();
  const bool now = activeInHierarchy();
  // Under an inactive parent both values are false: the object's own switch changes, but no
  // handler runs.
  if (was != now) PropagateActivity(now);
}

void GameObject::PropagateActivity(bool nowActive) {
  if (nowActive && scene_->building()) {
    scene_->pendingWake_.push_back(this);
    return;
  }
  scene_->EnterHandlers();
  // Leaving from a destructor keeps the enter and leave calls paired on every way out of the
  // scope.
  struct Leave {
    Scene* s;
    ~Leave() { s->LeaveHandlers(); }
  } leave{scene_};
  if (nowActive) {
    // Goes by index and rereads the size because a handler may attach components, which can move
    // the vector's storage.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->destroyPending_) continue;
      if (!c->awoken_) {
        c->awoken_ = true;
        scene_->ReplanFrame();
        RunHandler(c, "Awake", [&] { c->Awake(); });
      }
      // Asked again after Awake, which may have disabled the component or deactivated the object.
      if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy()) {
        c->enabledCalled_ = true;
        RunHandler(c, "OnEnable", [&] { c->OnEnable(); });
      }
    }
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->enabledCalled_ && c != transform_) {
        c->enabledCalled_ = false;
        RunHandler(c, "OnDisable", [&] { c->OnDisable(); });
      }
      // Outside the condition, so a disabled component's routines end as well.
      scene_->routines().StopOwner(c);
    }
  }
  // Children copy: a handler may reparent or create objects.
  std::vector<Transform*> children = transform_->children();
  for (Transform* child : children) {
    GameObject& g = child->gameObject();
    // Skips a child that is switched off itself, and one whose state a handler has meanwhile
    // turned the other way.
    if (g.activeSelf_ && g.activeInHierarchy() == nowActive) g.PropagateActivity(nowActive);
  }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  c->objectActive_ = &hierarchyActive_;
  c->transform_ = transform_;
  components_.push_back(std::move(component));
  ForgetLookups();
  scene_->Behaves(this);
  scene_->ReplanFrame();
  if (scene_->building() || !activeInHierarchy()) return;  // woken later
  scene_->EnterHandlers();
  struct Leave {
    Scene* s;
    ~Leave() { s->LeaveHandlers(); }
  } leave{scene_};
  c->awoken_ = true;
  RunHandler(c, "Awake", [&] { c->Awake(); });
  // Awake may itself have enabled, disabled or destroyed the component, so all of it is checked
  // before OnEnable.
  if (c->enabled_ && !c->enabledCalled_ && !c->destroyPending_ && activeInHierarchy()) {
    c->enabledCalled_ = true;
    RunHandler(c, "OnEnable", [&] { c->OnEnable(); });
  }
}

int GameObject::SendMessage(const std::string& operation) {
  int called = 0;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->HasOperation(operation)) {
      c->CallOperation(operation);
      ++called;
    }
  }
  return called;
}

// With no current scene, the static lookups answer null or an empty list.
GameObject* GameObject::Find(const std::string& name) {
  Scene* s = Scene::current();
  return s ? s->Find(name) : nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  Scene* s = Scene::current();
  return s ? s->FindWithTag(tag) : nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  Scene* s = Scene::current();
  return s ? s->FindGameObjectsWithTag(tag) : std::vector<GameObject*>{};
}

}  // namespace engine
