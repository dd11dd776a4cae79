/*
 * Counts nested scopes per thread and runs the shared hooks only when a thread's depth goes from 0
 * to 1 or back to 0, and only on the thread that last called SetHooks.
 */
#include "engine/core/ActionScope.h"

#include <thread>
#include <utility>

namespace engine {

namespace {

thread_local int t_depth = 0;
// The outermost scope of this thread called opened, so it owes closed.
thread_local bool t_opened = false;

struct Hooks {
  std::function<void()> opened;
  std::function<void()> closed;
  std::thread::id owner;
};

Hooks& hooks() {
  static Hooks h;
  return h;
}

bool OwnsHooks() { return hooks().owner == std::this_thread::get_id(); }

}  // namespace

void ActionScope::Enter() {
  if (t_depth++ > 0) return;
  Hooks& h = hooks();
  // With no opened hook, t_opened stays false, so closed is skipped too.
  if (!h.opened || !OwnsHooks()) return;
  t_opened = true;
  h.opened();
}

void ActionScope::Leave() {
  // A Leave without an Enter is ignored, keeping the depth from going negative.
  if (t_depth == 0 || --t_depth > 0) return;
  if (!t_opened) return;
  t_opened = false;
  Hooks& h = hooks();
  if (h.closed && OwnsHooks()) h.closed();
}

bool ActionScope::active() { return t_depth > 0; }

void ActionScope::SetHooks(std::function<void()> opened, std::function<void()> closed) {
  Hooks& h = hooks();
  h.opened = std::move(opened);
  h.closed = std::move(closed);
  h.owner = std::this_thread::get_id();
  t_opened = false;
}

}  // namespace engine
