#pragma once

#include <functional>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Tutorial {

// One subscription a tutorial step holds while it waits for something to
// happen. It ends when the step stops listening, when a new Listen replaces
// it, or when the holder goes away; an event whose owner is already gone
// (the scene being taken down) is left alone.
class TutorialListener {
 public:
  TutorialListener() = default;
  TutorialListener(const TutorialListener&) = delete;
  TutorialListener& operator=(const TutorialListener&) = delete;
  ~TutorialListener() { Stop(); }

  // An event that belongs to a scene object or component.
  template <typename... Args, typename Handler>
  void Listen(const engine::Object& owner, engine::Event<Args...>& event, Handler&& handler) {
    Stop();
    const auto token = event.Subscribe(std::forward<Handler>(handler));
    engine::Handle<engine::Object> alive(&owner);
    _stop = [alive, &event, token] {
      if (alive.get()) event.Unsubscribe(token);
    };
  }

  // A static event, which lives as long as the program.
  template <typename... Args, typename Handler>
  void ListenStatic(engine::Event<Args...>& event, Handler&& handler) {
    Stop();
    const auto token = event.Subscribe(std::forward<Handler>(handler));
    _stop = [&event, token] { event.Unsubscribe(token); };
  }

  // Safe from inside the handler itself.
  void Stop() {
    if (!_stop) return;
    auto stop = std::move(_stop);
    _stop = nullptr;
    stop();
  }

  bool listening() const { return static_cast<bool>(_stop); }

 private:
  std::function<void()> _stop;
};

}  // namespace Tutorial
