#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"
#include "engine/core/Component.h"

namespace engine {

// A state machine of timed states driven by named bool parameters and
// triggers. It advances in its Update by the frame's game time × speed; the
// events it passes call named operations on its own object (attack hits,
// end-of-animation call-backs). A disabled animator holds still and fires
// nothing. Deactivating its object sends it back to the default state.
class Animator : public Component {
 public:
  static constexpr const char* kAnyState = "Any State";

  const char* typeName() const override { return "Animator"; }

  // Authoring, normally done once when the object is built. The first state
  // added is the default unless SetDefaultState names another.
  void AddState(const std::string& name, float lengthSeconds, bool loop = false,
                std::function<void(float normalizedTime)> pose = {});
  void SetPose(const std::string& state, std::function<void(float normalizedTime)> pose);
  void SetDefaultState(const std::string& name);
  void AddBool(const std::string& name, bool defaultValue = false);
  void AddTrigger(const std::string& name);
  // Parameters the conditions name are declared as bools when they are new.
  void AddTransition(const std::string& from, const std::string& to, const std::string& parameter, bool value,
                     bool hasExitTime = false);
  void AddTransition(const AnimatorTransition& transition);
  // Leaves `from` once it has played to its end, without a condition.
  void AddExitTransition(const std::string& from, const std::string& to);
  // timeSeconds within 0..the state's length; an event at 0 fires as the state starts.
  void AddEvent(const std::string& state, float timeSeconds, const std::string& operation);
  void AddEvent(const std::string& state, float timeSeconds, std::function<void()> callback);

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  // Set until a transition that tests it is taken (or reset).
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool HasParameter(const std::string& name) const { return FindParameter(name) >= 0; }

  // Restarts the state from its beginning; it plays from the next evaluation.
  void Play(const std::string& state);
  bool HasState(const std::string& name) const { return FindState(name) >= 0; }
  // Empty before the first evaluation of an animator without states.
  const std::string& currentState() const;
  bool IsInState(const std::string& name) const { return currentState() == name; }
  // Rounds played plus the progress through the current one (a finished
  // one-shot state reads 1).
  float normalizedTime() const;
  float stateTime() const { return static_cast<float>(time_); }
  float currentStateLength() const;

  // Advances by dt × speed seconds. 0 takes the transitions that hold (and
  // fires the events at the start of a state just entered) without moving time.
  void Evaluate(float dt);

  // Playback rate; 0 or less holds still.
  float speed = 1;
  // When set, deactivating the object keeps the state where it is.
  bool keepStateOnDisable = false;

  void Update() override;
  void OnDisable() override;

 private:
  struct Parameter {
    std::string name;
    bool value = false;
    bool trigger = false;
  };
  struct Link {
    int from = -1;  // -1: any state
    int to = -1;
    std::vector<std::pair<int, bool>> conditions;  // parameter index, wanted value
    bool hasExitTime = false;
  };
  enum class Step { Done, AtEnd, Aborted };

  int FindState(const std::string& name) const;
  int FindParameter(const std::string& name) const;
  int DeclareParameter(const std::string& name, bool trigger, bool value);
  std::string Describe() const;
  void AddEventTo(const std::string& state, AnimatorEvent event);

  bool EnsureState();
  void Enter(int state);
  bool Holds(const Link& link) const;
  void Take(const Link& link);
  bool TryTransition();
  bool ExitReady() const;
  Step Advance(double& remaining);
  bool FireEvents(const AnimatorState& state, double from, double to);
  void ApplyPose();

  std::vector<AnimatorState> states_;
  int posing_ = 0;  // poses running now
  std::vector<std::shared_ptr<const std::function<void(float)>>> retiredPoses_;
  std::vector<Parameter> parameters_;
  std::vector<Link> links_;
  int defaultState_ = -1;
  int current_ = -1;
  double time_ = 0;      // seconds into the current round
  int rounds_ = 0;       // rounds of a looping state completed
  bool fresh_ = false;   // entered and not yet evaluated: its time-0 events are due
  bool ended_ = false;   // played to its end and waiting for an exit transition
  std::uint64_t entries_ = 0;  // counts state entries, so an event can tell it changed the state
};

}  // namespace engine
