/*
 * A state machine that plays timed states, fires their events and poses the object once per
 * evaluation. Setup calls resolve names to indexes into the state and parameter lists, so states
 * must be added before the transitions and events that mention them. Each Update runs Evaluate,
 * which alternates TryTransition and Advance, handing time left over at the end of one state to
 * the next, and finishes with ApplyPose. Parameter setters only store values; the next evaluation
 * acts on them. Play switches state at once, but the new state's events wait for an evaluation
 * too.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Frame times summed in float fall a hair short of round lengths.
constexpr double kTimeEpsilon = 1e-5;
// Transitions taken in one evaluation, at most: a ring of empty states cannot spin forever.
constexpr int kMaxHops = 16;

std::string Number(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}
}  // namespace

std::string Animator::Describe() const {
  return "Animator on '" + gameObject().name() + "'";
}

int Animator::FindState(const std::string& name) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int Animator::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Declaring a known name again overwrites its kind and value in place. The index stays the same,
// so links that already refer to the parameter remain valid.
int Animator::DeclareParameter(const std::string& name, bool trigger, bool value) {
  int index = FindParameter(name);
  if (index < 0) {
    parameters_.push_back({name, value, trigger});
    return static_cast<int>(parameters_.size()) - 1;
  }
  parameters_[index].trigger = trigger;
  parameters_[index].value = value;
  return index;
}

namespace {
// An empty pose is no pose.
std::shared_ptr<const std::function<void(float)>> Shared(std::function<void(float)> pose) {
  if (!pose) return nullptr;
  return std::make_shared<const std::function<void(float)>>(std::move(pose));
}
}  // namespace

void Animator::AddState(const std::string& name, float lengthSeconds, bool loop,
                        std::function<void(float)> pose) {
  if (name.empty() || name == kAnyState) {
    Debug::LogError(Describe() + ": a state needs a name other than '" + name + "'");
    return;
  }
  if (FindState(name) >= 0) {
    Debug::LogError(Describe() + ": state '" + name + "' is already defined");
    return;
  }
  // Written as a negated comparison so that NaN is caught along with negative lengths.
  if (!(lengthSeconds >= 0)) {
    Debug::LogError(Describe() + ": state '" + name + "' has length " + Number(lengthSeconds) + "; using 0");
    lengthSeconds = 0;
  }
  states_.push_back({name, lengthSeconds, loop, Shared(std::move(pose)), {}});
  // The first state added is the default until SetDefaultState picks another.
  if (defaultState_ < 0) defaultState_ = static_cast<int>(states_.size()) - 1;
}

void Animator::SetPose(const std::string& state, std::function<void(float)> pose) {
  const int index = FindState(state);
  if (index < 0) {
    Debug::LogError(Describe() + ": no state named '" + state + "' to pose");
    return;
  }
  // A pose replacing itself while it runs: the running one is kept until it returns.
  if (posing_ > 0 && states_[index].pose) retiredPoses_.push_back(std::move(states_[index].pose));
  states_[index].pose = Shared(std::move(pose));
}

void Animator::SetDefaultState(const std::string& name) {
  const int index = FindState(name);
  if (index < 0) {
    Debug::LogError(Describe() + ": no state named '" + name + "' to make the default");
    return;
  }
  defaultState_ = index;
}

void Animator::AddBool(const std::string& name, bool defaultValue) { DeclareParameter(name, false, defaultValue); }

void Animator::AddTrigger(const std::string& name) { DeclareParameter(name, true, false); }

void Animator::AddTransition(const std::string& from, const std::string& to, const std::string& parameter,
                             bool value, bool hasExitTime) {
  AddTransition(AnimatorTransition{from, to, {{parameter, value}}, hasExitTime});
}

void Animator::AddExitTransition(const std::string& from, const std::string& to) {
  AddTransition(AnimatorTransition{from, to, {}, true});
}

// Turns names into indexes once, so evaluation compares no strings. A link whose from is negative
// applies in any state. An unknown state or an unnamed condition drops the whole transition with
// an error.
void Animator::AddTransition(const AnimatorTransition& transition) {
  Link link;
  if (transition.from != kAnyState) {
    link.from = FindState(transition.from);
    if (link.from < 0) {
      Debug::LogError(Describe() + ": transition from unknown state '" + transition.from + "'");
      return;
    }
  }
  link.to = FindState(transition.to);
  if (link.to < 0) {
    Debug::LogError(Describe() + ": transition to unknown state '" + transition.to + "'");
    return;
  }
  for (const AnimatorCondition& c : transition.conditions) {
    if (c.parameter.empty()) {
      Debug::LogError(Describe() + ": transition '" + transition.from + "' -> '" + transition.to +
                      "' has a condition without a parameter name");
      return;
    }
    int index = FindParameter(c.parameter);
    // A parameter not declared yet starts as a plain false bool. A later AddTrigger with the same
    // name turns this same entry into a trigger, so the order of the two calls does not matter.
    if (index < 0) index = DeclareParameter(c.parameter, false, false);
    link.conditions.emplace_back(index, c.value);
  }
  // Exit time needs one particular state to end, so it is dropped for any-state links, which may
  // fire at any moment.
  link.hasExitTime = transition.hasExitTime && link.from >= 0;
  links_.push_back(std::move(link));
}

void Animator::AddEventTo(const std::string& state, AnimatorEvent event) {
  const int index = FindState(state);
  if (index < 0) {
    Debug::LogError(Describe() + ": event for unknown state '" + state + "'");
    return;
  }
  AnimatorState& s = states_[index];
  if (!(event.time >= 0) || event.time > s.length + kTimeEpsilon) {
    Debug::LogError(Describe() + ": event at " + Number(event.time) + " s lies outside state '" + state +
                    "' (0 to " + Number(s.length) + " s)");
    return;
  }
  // Playback time is capped at the state's length, so an event accepted a hair beyond it, within
  // the tolerance, would never be reached unless pulled back.
  event.time = std::min(event.time, s.length);
  // Keeps events sorted by time, which FireEvents relies on to stop early. The upper bound puts
  // events with equal times in the order they were added.
  auto at = std::upper_bound(s.events.begin(), s.events.end(), event.time,
                             [](float t, const AnimatorEvent& e) { return t < e.time; });
  s.events.insert(at, std::move(event));
}

void Animator::AddEvent(const std::string& state, float timeSeconds, const std::string& operation) {
  if (operation.empty()) {
    Debug::LogError(Describe() + ": event in state '" + state + "' needs an operation name");
    return;
  }
  AddEventTo(state, AnimatorEvent{timeSeconds, operation, {}});
}

void Animator::AddEvent(const std::string& state, float timeSeconds, std::function<void()> callback) {
  if (!callback) {
    Debug::LogError(Describe() + ": event in state '" + state + "' needs a callback");
    return;
  }
  AddEventTo(state, AnimatorEvent{timeSeconds, {}, std::move(callback)});
}

void Animator::SetBool(const std::string& name, bool value) {
  const int index = FindParameter(name);
  if (index < 0) {
    Debug::LogWarning("Parameter '" + name + "' does not exist.");
    return;
  }
  parameters_[index].value = value;
}

bool Animator::GetBool(const std::string& name) const {
  const int index = FindParameter(name);
  if (index < 0) {
    Debug::LogWarning("Parameter '" + name + "' does not exist.");
    return false;
  }
  return parameters_[index].value;
}

// A trigger is stored as a bool that stays raised until a transition uses it, ResetTrigger lowers
// it or the object's deactivation clears it.
void Animator::SetTrigger(const std::string& name) { SetBool(name, true); }
void Animator::ResetTrigger(const std::string& name) { SetBool(name, false); }

void Animator::Play(const std::string& state) {
  const int index = FindState(state);
  if (index < 0) {
    Debug::LogWarning(Describe() + ": cannot play state '" + state + "': there is no such state");
    return;
  }
  Enter(index);
}

const std::string& Animator::currentState() const {
  static const std::string kNone;
  const int index = current_ >= 0 ? current_ : defaultState_;
  return index >= 0 ? states_[index].name : kNone;
}

// Counts whole rounds plus the fraction of the current one: two finished rounds and 0.25 s into a
// 0.5 s state give 2.5. A state without length has no fraction, so it reads 0 until it has been
// advanced and 1 from then on.
float Animator::normalizedTime() const {
  if (current_ < 0) return 0;
  const AnimatorState& s = states_[current_];
  if (s.length <= 0) return fresh_ ? 0.0f : 1.0f;
  return static_cast<float>(rounds_ + time_ / s.length);
}

float Animator::currentStateLength() const {
  const int index = current_ >= 0 ? current_ : defaultState_;
  return index >= 0 ? states_[index].length : 0;
}

void Animator::Enter(int state) {
  current_ = state;
  time_ = 0;
  rounds_ = 0;
  fresh_ = true;
  ended_ = false;
  // Counting entries lets FireEvents notice a callback that restarts the state already playing,
  // which comparing state indexes would miss.
  ++entries_;
}

bool Animator::EnsureState() {
  if (current_ >= 0) return true;
  if (defaultState_ < 0) return false;
  Enter(defaultState_);
  return true;
}

bool Animator::Holds(const Link& link) const {
  for (const auto& [param, wanted] : link.conditions) {
    if (parameters_[param].value != wanted) return false;
  }
  return true;
}

// Lowers the triggers the link tested, so one SetTrigger pays for one transition: of two links
// waiting on the same trigger, only the first to be taken gets it. Plain bools keep their value.
void Animator::Take(const Link& link) {
  for (const auto& [param, wanted] : link.conditions) {
    if (parameters_[param].trigger) parameters_[param].value = false;
  }
  Enter(link.to);
}

// Takes at most one link, the first match in the order they were added. A link with exit time also
// waits for ended_, which Advance sets.
bool Animator::TryTransition() {
  // Any-state links first, and never back into the state already playing.
  for (const Link& link : links_) {
    if (link.from < 0 && link.to != current_ && Holds(link)) {
      Take(link);
      return true;
    }
  }
  for (const Link& link : links_) {
    if (link.from != current_ || (link.hasExitTime && !ended_)) continue;
    if (Holds(link)) {
      Take(link);
      return true;
    }
  }
  return false;
}

bool Animator::ExitReady() const {
  for (const Link& link : links_) {
    if (link.from == current_ && link.hasExitTime && Holds(link)) return true;
  }
  return false;
}

// Fires events later than from and up to and including to, so an event on the boundary between two
// frames fires once. Returns false when the caller must stop, because the state it was advancing
// may no longer be the current one.
bool Animator::FireEvents(const AnimatorState& state, double from, double to) {
  const std::uint64_t entry = entries_;
  for (size_t i = 0; i < state.events.size(); ++i) {
    const AnimatorEvent& e = state.events[i];
    if (e.time <= from) continue;
    if (e.time > to) break;
    if (e.callback) {
      // The copy keeps the callable alive while it runs, even if it changes the event list that
      // holds the original.
      std::function<void()> call = e.callback;
      call();
    } else if (gameObject().SendMessage(e.operation) == 0) {
      Debug::LogWarning("Animation event '" + e.operation + "' in state '" + state.name + "' has no receiver on '" +
                        gameObject().name() + "'");
    }
    // An event that switched the state or turned the animator off ends this evaluation.
    if (entries_ != entry || !isActiveAndEnabled()) return false;
  }
  return true;
}

// Plays the current state for the remaining time, going through as many rounds as fit. With length
// 1, time 0.95 and 0.1 remaining, it fires events up to 1, starts another round and fires those
// from 0 to 0.05. AtEnd leaves the unused time in remaining for the state that follows.
Animator::Step Animator::Advance(double& remaining) {
  const AnimatorState& s = states_[current_];
  // A looping state of length zero counts as non-looping, since its rounds would use up no time
  // and the loop below would not end.
  const bool loops = s.loop && s.length > 0;
  for (;;) {
    // A fresh round starts from -1 because the range excludes its lower end; starting from 0 would
    // skip events at time 0.
    const double from = fresh_ ? -1.0 : time_;
    fresh_ = false;
    const double target = time_ + remaining;
    const bool atEnd = target + kTimeEpsilon >= s.length;
    time_ = atEnd ? s.length : target;
    remaining = atEnd ? std::max(0.0, target - s.length) : 0;
    if (!FireEvents(s, from, time_)) return Step::Aborted;
    if (!atEnd) return Step::Done;
    // Checked at the end of each round, so a looping state leaves through an exit link only at a
    // round boundary. If no exit is ready, it begins another round.
    if (ExitReady()) {
      ended_ = true;
      return Step::AtEnd;
    }
    if (!loops) {
      // Stays set while the finished state holds its last moment, so an exit link whose condition
      // comes true later is taken at the start of a later evaluation.
      ended_ = true;
      remaining = 0;
      return Step::Done;
    }
    // Next round: its time-0 events fire as it starts.
    ++rounds_;
    time_ = 0;
    fresh_ = true;
    if (remaining <= 0) return Step::Done;
  }
}

void Animator::ApplyPose() {
  if (current_ < 0) return;
  const AnimatorState& s = states_[current_];
  if (!s.pose) return;
  // The callable lives on the heap, so states added while it runs do not move
  // it, and SetPose keeps it while it runs: no copy is needed.
  const std::function<void(float)>* pose = s.pose.get();
  // A count rather than a flag, because a pose may set off another evaluation. Replaced poses are
  // released only when the outermost one returns, and the guard's destructor does so even if the
  // pose throws.
  ++posing_;
  struct Done {
    Animator& a;
    ~Done() {
      if (--a.posing_ == 0) a.retiredPoses_.clear();
    }
  } done{*this};
  (*pose)(s.length > 0 ? static_cast<float>(time_ / s.length) : 1.0f);
}

void Animator::Evaluate(float dt) {
  if (!isActiveAndEnabled() || !EnsureState()) return;
  // A zero or negative speed or step freezes time rather than running it backwards, yet
  // transitions and pending time-0 events are still handled.
  double remaining = speed > 0 && dt > 0 ? static_cast<double>(dt) * speed : 0.0;
  for (int hop = 0; hop < kMaxHops; ++hop) {
    // Tested before time advances, so a parameter set earlier in the frame takes effect in this
    // evaluation. After AtEnd, the next pass takes the exit link here and spends the leftover time
    // in the new state.
    TryTransition();
    const Step step = Advance(remaining);
    if (step == Step::Aborted) break;
    if (step == Step::Done) break;
  }
  // Also reached after an abort, so a state entered by an event callback is posed in the same
  // frame, unless the callback turned the animator off.
  if (isActiveAndEnabled()) ApplyPose();
}

void Animator::Update() { Evaluate(Time::deltaTime()); }

void Animator::OnDisable() {
  // The object itself went inactive (not just this component): start over when it comes back.
  if (keepStateOnDisable || gameObject().activeInHierarchy()) return;
  // With no current state, the next evaluation enters the default one afresh. Raised triggers are
  // dropped so they cannot fire on return, while bools keep their values.
  current_ = -1;
  time_ = 0;
  rounds_ = 0;
  for (Parameter& p : parameters_) {
    if (p.trigger) p.value = false;
  }
}

}  // namespace engine
