#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

// Runs the routines of one scene. A routine resumes at the earliest in the
// frame after the one in which it suspended (end-of-frame waits: at the end
// of the same frame), once its wait is over. A routine awaiting a child
// resumes as soon as the child ends.
class RoutineScheduler {
 public:
  ~RoutineScheduler();

  RoutineId Start(Routine routine, Component* owner);
  void Stop(RoutineId id);
  void StopOwner(const Component* owner);
  void StopAll();
  bool IsRunning(RoutineId id) const;
  std::size_t count() const { return order_.size(); }

  // The frame's two routine phases.
  void RunFramePhase();
  void RunEndOfFramePhase();

  std::uint64_t tick() const { return tick_; }

 private:
  friend struct Routine::ChildAwaiter;
  struct Entry {
    RoutineId id;
    Routine::Handle handle;
    Handle<Component> owner;
    bool hasOwner = false;
    bool running = false;
    bool stopped = false;
    RoutineId parent;  // resumed when this one ends
  };
  Entry* Find(RoutineId id);
  void Resume(RoutineId id);
  void Resume(Entry& e);
  bool Ready(Entry& e, bool endOfFrame, std::uint64_t phaseTick) const;
  void Finish(RoutineId id);
  void Purge();

  std::unordered_map<std::uint64_t, std::unique_ptr<Entry>> entries_;
  // Every entry in start order; an entry stays in entries_ while it is here.
  std::vector<Entry*> order_;
  std::uint64_t nextId_ = 0;
  std::uint64_t tick_ = 1;
  int depth_ = 0;
  bool hasStopped_ = false;  // some entry is stopped and not yet swept out
  // Components that have started routines since they were last stopped.
  std::unordered_set<const Component*> owners_;
};

}  // namespace engine
