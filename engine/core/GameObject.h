#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A named, tagged scene object: a transform and the components it owns.
// Created only through Scene::CreateGameObject or Instantiate.
class GameObject : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer = 0;

  bool activeSelf() const { return activeSelf_; }
  // Itself and every parent active (kept up to date on SetActive and reparenting).
  bool activeInHierarchy() const { return hierarchyActive_; }
  void SetActive(bool active);

  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }
  bool destroyPending() const { return destroyPending_; }

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  template <typename T>
  T* GetComponent() const {
    // Units look each other's parts up many times a frame; the answer only
    // changes when a component comes or goes, so it is remembered until then.
    const void* key = &kLookupKey<T>;
    for (const Lookup& l : lookups_) {
      if (l.key == key) return static_cast<T*>(l.found);
    }
    T* found = nullptr;
    for (const auto& c : components_) {
      if (c->destroyPending_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) {
        found = t;
        break;
      }
    }
    Remember(key, found);
    return found;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (c->destroyPending_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // Depth first, this object first.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children()) {
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object first, then its parents.
  template <typename T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Asks every component for a named operation and runs those that have it.
  int SendMessage(const std::string& operation);

  // Static look-ups over the current scene.
  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  GameObject(Scene& scene, std::string name);
  void Attach(std::unique_ptr<Component> component);
  // Runs Awake/OnEnable or OnDisable for this subtree after an activity change.
  void PropagateActivity(bool nowActive);
  // Recomputes the cached hierarchy state of this subtree from its parent's.
  void RefreshHierarchyActive();
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children()) child->gameObject().CollectInChildren<T>(out, includeInactive);
  }

  // One address per component class, naming it in the look-up memory.
  template <typename T>
  static constexpr char kLookupKey = 0;
  struct Lookup {
    const void* key = nullptr;
    void* found = nullptr;  // the T* itself (T may be an interface beside Component)
  };
  static constexpr std::size_t kLookups = 4;
  void Remember(const void* key, void* found) const;
  // Called whenever the list of components or a component's destruction mark changes.
  void ForgetLookups() const { lookups_ = {}; }
  mutable std::array<Lookup, kLookups> lookups_{};
  mutable std::uint8_t nextLookup_ = 0;

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool hierarchyActive_ = true;
  bool destroyPending_ = false;
  bool dead_ = false;
  std::uint64_t order_ = 0;  // place in the scene's creation order
  bool behaves_ = false;     // listed in the scene's behaving objects
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
