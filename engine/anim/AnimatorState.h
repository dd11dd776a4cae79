#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A moment in a state that calls back: either the named operation of every
// component on the animator's object that registered it, or a callback.
struct AnimatorEvent {
  float time = 0;  // seconds from the state's start
  std::string operation;
  std::function<void()> callback;
};

// One state of an Animator: a clip of lengthSeconds that plays once or loops.
// pose, when set, is called after every evaluation with the progress through
// the current round (0..1), so a state can move its object (bob, squash).
struct AnimatorState {
  std::string name;
  float length = 0;
  bool loop = false;
  // Shared, so that a pose being called stays alive even if it replaces
  // itself or adds states, without copying the callable every frame.
  std::shared_ptr<const std::function<void(float)>> pose;
  std::vector<AnimatorEvent> events;  // kept in time order
};

}  // namespace engine
