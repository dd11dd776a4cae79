/*
 * Turns each co_await on a wait into a RoutineWait stored in the coroutine's promise, which the
 * scheduler tests later to decide when to resume. It also logs exceptions that escape a routine.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrown to recover its type. As nothing leaves this handler, the coroutine reaches its
    // final suspend and counts as done.
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Debug::LogError("Routine failed");
  }
}

namespace detail {
void Suspend(Routine::Handle h, RoutineWait wait) {
  auto& p = h.promise();
  // Field by field: most waits carry no predicate, and an empty one need not be moved.
  p.wait.kind = wait.kind;
  p.wait.until = wait.until;
  // The second test clears a predicate left from an earlier wait.
  if (wait.predicate || p.wait.predicate) p.wait.predicate = std::move(wait.predicate);
  p.wait.child = wait.child;
  // The stamps keep a routine from being resumed again in the phase or frame it suspended in.
  p.suspendTick = p.scheduler ? p.scheduler->tick() : 0;
  p.suspendFrame = Time::frameCount();
}
}  // namespace detail

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  // An absolute deadline: 2.5 seconds awaited at time 10 ends at 12.5.
  detail::Suspend(h, {RoutineWait::Kind::GameTime, Time::time() + seconds, {}, {}});
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  detail::Suspend(h, {RoutineWait::Kind::RealTime, Time::unscaledTime() + seconds, {}, {}});
}
void NextFrame::await_suspend(Routine::Handle h) const { detail::Suspend(h, {RoutineWait::Kind::NextFrame, 0, {}, {}}); }
void EndOfFrame::await_suspend(Routine::Handle h) const { detail::Suspend(h, {RoutineWait::Kind::EndOfFrame, 0, {}, {}}); }
void WaitUntil::await_suspend(Routine::Handle h) const {
  detail::Suspend(h, {RoutineWait::Kind::Until, 0, predicate, {}});
}
void WaitWhile::await_suspend(Routine::Handle h) const {
  detail::Suspend(h, {RoutineWait::Kind::While, 0, predicate, {}});
}

}  // namespace engine
