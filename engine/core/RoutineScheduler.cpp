#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Frame times are summed floats; a wait that ends within this margin is over.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (auto& [id, e] : entries_) {
    if (e->handle) e->handle.destroy();
  }
}

RoutineId RoutineScheduler::Start(Routine routine, Component* owner) {
  if (!routine.valid()) return {};
  RoutineId id{++nextId_};
  auto e = std::make_unique<Entry>();
  e->id = id;
  e->handle = routine.Release();
  e->handle.promise().scheduler = this;
  e->handle.promise().id = id;
  e->owner = owner;
  e->hasOwner = owner != nullptr;
  if (owner) owners_.insert(owner);
  Entry* entry = e.get();
  entries_[id.value] = std::move(e);
  order_.push_back(entry);
  Resume(id);
  return id;
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) {
  auto it = entries_.find(id.value);
  return it == entries_.end() ? nullptr : it->second.get();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  auto it = entries_.find(id.value);
  return it != entries_.end() && !it->second->stopped;
}

void RoutineScheduler::Stop(RoutineId id) {
  Entry* e = Find(id);
  if (!e || e->stopped) return;
  e->stopped = true;
  hasStopped_ = true;
  if (!e->running) Finish(id);
}

void RoutineScheduler::StopOwner(const Component* owner) {
  // Every component that goes away or is deactivated comes here; most never
  // started a routine, and they need no look through every routine.
  if (owners_.erase(owner) == 0) return;
  std::vector<RoutineId> ids;
  for (auto& [key, e] : entries_) {
    if (e->hasOwner && !e->stopped) {
      Component* c = e->owner.get();
      if (c == owner || c == nullptr) ids.push_back(e->id);
    }
  }
  for (RoutineId id : ids) Stop(id);
}

void RoutineScheduler::StopAll() {
  std::vector<RoutineId> ids;
  ids.reserve(order_.size());
  for (const Entry* e : order_) ids.push_back(e->id);
  for (RoutineId id : ids) Stop(id);
}

// Removes an ended or stopped routine and wakes the routine awaiting it.
void RoutineScheduler::Finish(RoutineId id) {
  Entry* e = Find(id);
  if (!e) return;
  RoutineId parent = e->parent;
  if (e->handle) {
    e->handle.destroy();
    e->handle = {};
  }
  e->stopped = true;
  hasStopped_ = true;
  if (depth_ == 0) Purge();
  if (parent) {
    Entry* p = Find(parent);
    if (p && !p->stopped && p->handle && p->handle.promise().wait.kind == RoutineWait::Kind::Child &&
        p->handle.promise().wait.child == id) {
      Resume(parent);
    }
  }
}

void RoutineScheduler::Resume(RoutineId id) {
  if (Entry* e = Find(id)) Resume(*e);
}

void RoutineScheduler::Resume(Entry& entry) {
  // The map may grow while the routine runs; the entry itself is stable, and
  // it is only swept out once no resume is running.
  Entry* e = &entry;
  const RoutineId id = e->id;
  if (e->stopped || !e->handle) return;
  if (e->hasOwner && e->owner.get() == nullptr) {
    Stop(id);
    return;
  }
  RoutineWait& wait = e->handle.promise().wait;
  wait.kind = RoutineWait::Kind::None;
  wait.until = 0;
  if (wait.predicate) wait.predicate = nullptr;
  wait.child = {};
  e->running = true;
  ++depth_;
  e->handle.resume();
  --depth_;
  e->running = false;
  if (e->stopped || e->handle.done()) {
    Finish(id);
  }
  if (depth_ == 0) Purge();
}

bool RoutineScheduler::Ready(Entry& e, bool endOfFrame, std::uint64_t phaseTick) const {
  if (e.stopped || !e.handle || e.running) return false;
  const auto& p = e.handle.promise();
  const RoutineWait& w = p.wait;
  if (endOfFrame) return w.kind == RoutineWait::Kind::EndOfFrame && p.suspendTick < phaseTick;
  if (w.kind == RoutineWait::Kind::EndOfFrame || w.kind == RoutineWait::Kind::Child) return false;
  if (p.suspendFrame >= Time::frameCount()) return false;
  switch (w.kind) {
    case RoutineWait::Kind::GameTime: return Time::time() + kTimeEpsilon >= w.until;
    case RoutineWait::Kind::RealTime: return Time::unscaledTime() + kTimeEpsilon >= w.until;
    case RoutineWait::Kind::Until: return !w.predicate || w.predicate();
    case RoutineWait::Kind::While: return !w.predicate || !w.predicate();
    default: return true;
  }
}

// The phases count as one level of depth, so the routines that end while
// they run are swept out once at the end instead of after every resume.
// The routines present as a phase begins run in it: those started meanwhile
// are appended and wait, and none is swept out before the phase ends, so
// the list's first entries stay where they were.
void RoutineScheduler::RunFramePhase() {
  const std::uint64_t phaseTick = ++tick_;
  ++depth_;
  for (std::size_t i = 0, n = order_.size(); i < n; ++i) {
    Entry* e = order_[i];
    if (Ready(*e, false, phaseTick)) Resume(*e);
  }
  --depth_;
  Purge();
}

void RoutineScheduler::RunEndOfFramePhase() {
  const std::uint64_t phaseTick = ++tick_;
  ++depth_;
  for (std::size_t i = 0, n = order_.size(); i < n; ++i) {
    Entry* e = order_[i];
    if (Ready(*e, true, phaseTick)) Resume(*e);
  }
  --depth_;
  Purge();
}

void RoutineScheduler::Purge() {
  // Nothing has stopped since the last sweep: nothing to remove.
  if (!hasStopped_) return;
  bool keptStopped = false;
  std::erase_if(order_, [this, &keptStopped](Entry* e) {
    if (e->stopped && !e->running) {
      if (e->handle) e->handle.destroy();
      entries_.erase(e->id.value);
      return true;
    }
    if (e->stopped) keptStopped = true;  // still running: swept next time
    return false;
  });
  hasStopped_ = keptStopped;
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  RoutineScheduler* s = parent.promise().scheduler;
  if (!s) return false;
  RoutineScheduler::Entry* pe = s->Find(parent.promise().id);
  auto e = std::make_unique<RoutineScheduler::Entry>();
  const RoutineId childId{++s->nextId_};
  e->id = childId;
  e->handle = child.Release();
  e->handle.promise().scheduler = s;
  e->handle.promise().id = childId;
  e->hasOwner = pe && pe->hasOwner;
  if (e->hasOwner) e->owner = pe->owner;
  e->parent = parent.promise().id;
  RoutineScheduler::Entry* entry = e.get();
  s->entries_[childId.value] = std::move(e);
  s->order_.push_back(entry);
  // The child's first step runs now. The parent waits on no id yet, so a
  // child that ends at once does not resume it from here: it simply goes on.
  detail::Suspend(parent, {RoutineWait::Kind::Child, 0, {}, {}});
  s->Resume(childId);
  if (!s->IsRunning(childId)) {
    parent.promise().wait = {};
    return false;
  }
  parent.promise().wait.child = childId;
  return true;
}

}  // namespace engine
