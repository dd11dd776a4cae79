#pragma once

#include <string>
#include <vector>

namespace engine {

// Holds when the named bool parameter (or trigger, with value true) has value.
struct AnimatorCondition {
  std::string parameter;
  bool value = true;
};

// A switch from one state (or from any state, Animator::kAnyState) to another,
// taken when every condition holds; with hasExitTime only once the state has
// played to its end (a looping state: at the end of a round).
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
};

}  // namespace engine
