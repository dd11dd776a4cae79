#pragma once

#include <functional>

namespace engine {

// The span of one thing the game does in answer to the world: a frame, a tap
// or key handled between frames, the application's pause or quit notice, the
// build or teardown of the scene. Game code runs inside one. Scopes nest; only
// the outermost one of a thread counts.
//
// What has to happen once per action hangs on the outermost scope's opening and
// closing: the stored settings commit everything an action wrote when it
// closes, in one transaction, so no action can leave half of its change behind
// and no action has to remember to ask for that.
class ActionScope {
 public:
  ActionScope() { Enter(); }
  ~ActionScope() { Leave(); }
  ActionScope(const ActionScope&) = delete;
  ActionScope& operator=(const ActionScope&) = delete;

  // For spans that do not fit a block (the scene's handler depth).
  static void Enter();
  static void Leave();
  // True while this thread is inside a scope.
  static bool active();

  // What the outermost scope calls as it opens and as it closes. Only the
  // thread that sets them calls them (the game's main thread); a scope that
  // was open when they were set closes without calling closed.
  static void SetHooks(std::function<void()> opened, std::function<void()> closed);
};

}  // namespace engine
