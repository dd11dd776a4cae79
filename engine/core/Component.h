#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Routine;
struct RoutineId;

// A behaviour attached to a game object. The scene calls the handlers:
//  Awake     once, when the component is added to an active object (or when
//            its object first becomes active)
//  OnEnable  / OnDisable as the component or its object becomes active or not
//  Start     once, before its first Update
//  Update, FixedUpdate (0.02 s step), LateUpdate every frame while active
//  OnDestroy when it is destroyed at the end of a frame
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  // Inline: scripts ask for it many times a frame; kept beside the object's.
  Transform& transform() const { return *transform_; }
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Asked by every frame phase of every component: inline, reading the
  // object's activity through a pointer kept beside the object's.
  bool isActiveAndEnabled() const { return enabled_ && !destroyPending_ && objectActive_ && *objectActive_; }

  // Routines: the first step runs at once; they end with the component and
  // when its object is deactivated.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Named operations, called by delayed calls and animation events.
  void RegisterOperation(const std::string& name, std::function<void()> op);
  // Runs the named operation; false (and a warning) when there is none.
  bool CallOperation(const std::string& name);
  bool HasOperation(const std::string& name) const { return operations_.count(name) > 0; }

  // Delayed calls by name, on game time.
  void Invoke(const std::string& name, float delaySeconds);
  void InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // A class without its own Update, FixedUpdate or LateUpdate lands here on
  // the first frame; the scene then leaves it out of that phase for good, so
  // the many menu and HUD objects cost nothing per frame.
  virtual void Update() { MarkIdle(kIdleUpdate); }
  virtual void FixedUpdate() { MarkIdle(kIdleFixedUpdate); }
  virtual void LateUpdate() { MarkIdle(kIdleLateUpdate); }
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

  // A readable type name for logs and the state dump.
  virtual const char* typeName() const { return "Component"; }

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  const bool* objectActive_ = nullptr;  // the object's activeInHierarchy flag
  Transform* transform_ = nullptr;      // the object's transform
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyPending_ = false;
  static constexpr unsigned char kIdleUpdate = 1, kIdleFixedUpdate = 2, kIdleLateUpdate = 4;
  unsigned char idlePhases_ = 0;  // the frame phases this class does nothing in
  void MarkIdle(unsigned char phase);
  std::unordered_map<std::string, std::function<void()>> operations_;
};

}  // namespace engine
