/*
 * Carries out what a component can ask for itself: switching on and off, routines, named
 * operations and delayed calls. Routines and delayed calls are kept by the scene, tied to this
 * component, while the operations live in its own table. A delayed call stores an operation's
 * name, so the operation has to be registered before the call is scheduled.
 */
#include "engine/core/Component.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

Component::~Component() = default;

Scene& Component::scene() const { return gameObject_->scene(); }

// Each phase is one bit, so phases 1 and 4 together give 5; a bit already set returns early and
// asks for no second replan.
void Component::MarkIdle(unsigned char phase) {
  if (idlePhases_ & phase) return;
  idlePhases_ |= phase;
  if (gameObject_) gameObject_->scene().ReplanFrame();
}


void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before Awake or on an inactive object only the flag changes; the object reads it when it wakes
  // its components.
  if (!awoken_ || !gameObject_->activeInHierarchy()) return;
  if (enabled && !enabledCalled_) {
    // Set before the handler runs, so an OnEnable that disables its own component still gets the
    // matching OnDisable.
    enabledCalled_ = true;
    OnEnable();
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

RoutineId Component::StartRoutine(Routine routine) {
  if (!gameObject_->activeInHierarchy()) {
    Debug::LogWarning(std::string("Routine could not be started because the object '") + gameObject_->name() +
                      "' is inactive");
    return {};
  }
  return scene().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineId id) { scene().routines().Stop(id); }
void Component::StopAllRoutines() { scene().routines().StopOwner(this); }

void Component::RegisterOperation(const std::string& name, std::function<void()> op) {
  operations_[name] = std::move(op);
}

bool Component::CallOperation(const std::string& name) {
  auto it = operations_.find(name);
  if (it == operations_.end()) {
    Debug::LogWarning("Operation " + name + " not found on " + typeName() + " of '" + gameObject_->name() + "'");
    return false;
  }
  auto op = it->second;  // the operation may register others
  op();
  return true;
}

void Component::Invoke(const std::string& name, float delaySeconds) {
  InvokeRepeating(name, delaySeconds, -1);
}

void Component::InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds) {
  if (!HasOperation(name)) {
    Debug::LogWarning("Trying to invoke " + name + " on " + typeName() + " of '" + gameObject_->name() +
                      "': no such operation");
    return;
  }
  // A negative delay counts as zero: at time 10, a delay of -2 is due at 10 and one of 0.5 at
  // 10.5.
  scene().delayedCalls_.push_back({Handle<Component>(this), name, Time::time() + (delaySeconds < 0 ? 0 : delaySeconds),
                                   repeatSeconds});
}

void Component::CancelInvoke(const std::string& name) {
  for (auto& c : scene().delayedCalls_) {
    // Flagging the entry instead of erasing it leaves the list's size and order alone.
    if (c.target.get() == this && c.operation == name) c.cancelled = true;
  }
}

void Component::CancelInvoke() {
  for (auto& c : scene().delayedCalls_) {
    if (c.target.get() == this) c.cancelled = true;
  }
}

bool Component::IsInvoking(const std::string& name) const {
  for (const auto& c : gameObject_->scene().delayedCalls_) {
    if (!c.cancelled && c.target.get() == this && c.operation == name) return true;
  }
  return false;
}

}  // namespace engine
