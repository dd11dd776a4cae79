/*
 * Plays script commands in order until one leaves a wait behind, then lets frames pass. Continue
 * hands each command to Run, and FrameDone uses up the wait held in framesLeft_, secondsLeft_ or
 * waitFor_, so the caller alternates the two. For a press on a named object the name is first
 * resolved to a point; Input gets the pointer state before the EventSystem gets the event. A false
 * result travels up to Continue, which ends the script with error_ set, while a failed expectation
 * is only counted and printed.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>

#include "app/ExitCode.h"
#include "app/GameApp.h"
#include "app/InputRecorder.h"
#include "app/ScriptKeys.h"
#include "app/StateDifference.h"
#include "app/StateDump.h"
#include "app/TapResolver.h"
#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/AppEvents.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

// A wait is over once less than this is left (float frame times never sum exactly).
constexpr double kWaitEpsilon = 1e-6;

// Dumping as JSON escapes quotes and control characters, so a name stays on one line of the
// message.
std::string Quoted(const std::string& name) { return nlohmann::json(name).dump(); }

// The commands that are the player's input, which a recording repeats.
bool IsInput(ScriptCommand::Kind kind) {
  using Kind = ScriptCommand::Kind;
  switch (kind) {
    case Kind::Click:
    case Kind::TryClick:
    case Kind::Down:
    case Kind::Up:
    case Kind::Tap:
    case Kind::Scroll:
    case Kind::Clock:
    case Kind::Pause:
    case Kind::Resume:
    case Kind::Press:
    case Kind::Move:
    case Kind::Release:
    case Kind::Wheel:
    case Kind::KeyDown:
    case Kind::KeyUp:
    case Kind::ClockAt:
      return true;
    // Waits, checks and output commands are not input; Quit ends the recording from Run instead.
    default:
      return false;
  }
}

}  // namespace

ScriptRunner::ScriptRunner(GameApp& app, std::vector<ScriptCommand> commands, std::string fileName,
                           std::ostream& out, std::ostream& err)
    : app_(app), commands_(std::move(commands)), fileName_(std::move(fileName)), out_(out), err_(err) {}

void ScriptRunner::Continue() {
  while (!waiting() && next_ < commands_.size()) {
    // next_ moves on before the command runs, so no command runs twice, even one that leaves a
    // wait behind.
    const ScriptCommand& cmd = commands_[next_++];
    if (!Run(cmd)) {
      Stop();
      return;
    }
    // Written only after Run succeeded, so a command that failed is not in the recording. A
    // tryclick that found nothing to press counts as a success and is written too.
    if (recorder_ && IsInput(cmd.kind)) {
      recorder_->Line(cmd.source);
      // True after a press that is held for a frame, false after input that acted at once;
      // FrameDone uses it to tell the recorder whose frame it was.
      recordedInputWaits_ = waiting();
    }
    if (quit_) {
      Stop();
      return;
    }
  }
}

// Uses up one frame of the wait under way and, once a tap's frame is over, lifts the finger before
// Continue can run the next command.
void ScriptRunner::FrameDone(double realSeconds) {
  if (!waiting()) return;
  if (recordedInputWaits_ && recorder_) recorder_->StepTakenByInput();
  if (framesLeft_ > 0) {
    --framesLeft_;
  } else if (secondsLeft_ > 0) {
    secondsLeft_ -= realSeconds;
    // Three steps of 1/60 s may leave a tiny remainder of a 0.05 s wait; without the tolerance
    // that would cost a fourth frame.
    if (secondsLeft_ <= kWaitEpsilon) secondsLeft_ = 0;
  } else if (waitFor_) {
    CheckWaitFor();
    return;
  }
  if (!waiting()) recordedInputWaits_ = false;
  if (!waiting() && afterWait_) {
    auto then = std::move(afterWait_);
    // Cleared before the call, so the action runs once and a moved-from function is not mistaken
    // for a pending one.
    afterWait_ = nullptr;
    then();
  }
}

// Skips the remaining commands and drops every wait, which makes finished() true. error_ and quit_
// stay, as they tell the caller why the script ended.
void ScriptRunner::Stop() {
  next_ = commands_.size();
  framesLeft_ = 0;
  secondsLeft_ = 0;
  afterWait_ = nullptr;
  waitFor_.reset();
}

// Returns false so that a command can end with "return Fail(...)". It does not stop the script
// itself: Continue does so on false, and CheckWaitFor, which returns nothing, calls Stop.
bool ScriptRunner::Fail(const ScriptCommand& cmd, const std::string& problem) {
  error_ = "script " + fileName_ + ":" + std::to_string(cmd.line) + ": " + problem;
  errorExitCode_ = kExitUsage;
  return false;
}

// Each group keeps the order in which TapResolver found its objects.
std::vector<engine::GameObject*> ScriptRunner::Named(const std::string& name) const {
  std::vector<engine::GameObject*> active, inactive;
  for (engine::GameObject* o : TapResolver::Find(app_.scene(), name)) {
    (o->activeInHierarchy() ? active : inactive).push_back(o);
  }
  active.insert(active.end(), inactive.begin(), inactive.end());
  return active;
}

bool ScriptRunner::Run(const ScriptCommand& cmd) {
  using Kind = ScriptCommand::Kind;
  // Commands that need frames only set the wait here and return true; Continue then sees waiting()
  // and leaves its loop.
  switch (cmd.kind) {
    case Kind::Wait:
      // A wait no longer than the tolerance takes no frame at all.
      secondsLeft_ = cmd.x > kWaitEpsilon ? cmd.x : 0;
      return true;
    case Kind::Frames:
      framesLeft_ = cmd.count;
      return true;
    case Kind::Click:
      return Click(cmd, false);
    case Kind::TryClick:
      return Click(cmd, true);
    case Kind::WaitFor:
      return WaitFor(cmd);
    case Kind::Down:
      return Down(cmd);
    case Kind::Up:
      return Up(cmd);
    case Kind::Tap:
      return Tap(cmd);
    case Kind::Scroll:
      return Scroll(cmd);
    case Kind::Clock:
      engine::Time::AddWallOffset(cmd.x);
      return true;
    case Kind::Pause:
      engine::AppEvents::NotifyPause(true);
      return true;
    case Kind::Resume:
      engine::AppEvents::NotifyPause(false);
      return true;
    case Kind::Screenshot:
      return Screenshot(cmd);
    case Kind::State:
      out_ << StateDump::Line() << '\n' << std::flush;
      return true;
    case Kind::Text:
      return ShowText(cmd);
    case Kind::Expect:
      Expect(cmd);
      return true;
    case Kind::Press:
    case Kind::Move:
    case Kind::Release:
    case Kind::Wheel:
      return Finger(cmd);
    case Kind::KeyDown:
      // The result is dereferenced as it comes, so the key name must be one ScriptKeys knows by
      // the time the command gets here, for KeyUp as well.
      engine::Input::PressKey(*ScriptKeys::Find(cmd.name));
      return true;
    case Kind::KeyUp:
      engine::Input::ReleaseKey(*ScriptKeys::Find(cmd.name));
      return true;
    case Kind::ClockAt:
      // The offset to add is the target less the present time: at 1000, a target of 1600 adds 600.
      engine::Time::AddWallOffset(cmd.x - engine::Time::UnixNowPrecise());
      return true;
    case Kind::ExpectState:
      // A failed expectation still returns true, because false would stop the script.
      ExpectState(cmd);
      return true;
    case Kind::Quit:
      // A recording ends on the state before the quit notice, as its replay checks it.
      if (recorder_) recorder_->Finish(true);
      engine::AppEvents::NotifyQuit();
      quit_ = true;
      return true;
  }
  return Fail(cmd, "unhandled command");
}

void ScriptRunner::PressAndRelease(float x, float y) {
  const engine::Vector2 p{x, y};
  engine::Input::SetPointer(p, true);
  if (engine::EventSystem* events = engine::EventSystem::current()) events->PointerDown(p);
  // The finger stays down for one frame, as a real tap does.
  framesLeft_ = 1;
  // The point is copied, as the lambda outlives this call. The event system is looked up again
  // because the frame in between may have changed the current one.
  afterWait_ = [p] {
    engine::Input::SetPointer(p, false);
    if (engine::EventSystem* now = engine::EventSystem::current()) now->PointerUp(p);
  };
}

bool ScriptRunner::Click(const ScriptCommand& cmd, bool onlyIfTakesIt) {
  const std::string verb = onlyIfTakesIt ? "tryclick " : "click ";
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) {
    // With no event system there is nothing to press, which a tryclick passes over.
    if (onlyIfTakesIt) return true;
    return Fail(cmd, "the scene has no event system");
  }
  const TapResolution r = TapResolver::Resolve(app_.scene(), *events, cmd.name);
  if (!r.ok()) {
    // A bot script taps whatever it can; a name it can never tell apart is still its fault.
    if (onlyIfTakesIt && r.status != TapResolution::Status::Ambiguous) return true;
    return Fail(cmd, verb + Quoted(cmd.name) + ": " + r.Problem());
  }
  PressAndRelease(r.point.x, r.point.y);
  return true;
}

// Checks at once, so an object that is ready already costs no frame. The stored pointer leads into
// commands_, which must therefore not grow or shrink while the script plays.
bool ScriptRunner::WaitFor(const ScriptCommand& cmd) {
  // The deadline is in game time: 5 s asked for at time 12 ends at 17.
  waitFor_ = PendingWaitFor{&cmd, engine::Time::time() + cmd.x};
  CheckWaitFor();
  // CheckWaitFor reports failure through error_ alone. An earlier error would have ended the
  // script, so any text here comes from this command.
  return error_.empty();
}

void ScriptRunner::CheckWaitFor() {
  if (!waitFor_) return;
  const ScriptCommand& cmd = *waitFor_->cmd;
  engine::EventSystem* events = engine::EventSystem::current();
  const TapResolution r = events ? TapResolver::Resolve(app_.scene(), *events, cmd.name) : TapResolution{};
  if (r.ok()) {
    waitFor_.reset();
    return;
  }
  // An ambiguous name fails at once instead of using up the time limit.
  if (r.status == TapResolution::Status::Ambiguous) {
    Fail(cmd, "waitfor " + Quoted(cmd.name) + ": " + r.Problem());
    Stop();
    return;
  }
  if (engine::Time::time() + kWaitEpsilon >= waitFor_->until) {
    // A stream prints 5 as "5", where std::to_string would give "5.000000".
    std::ostringstream seconds;
    seconds << cmd.x;
    Fail(cmd, "waitfor " + Quoted(cmd.name) + ": not ready after " + seconds.str() + " s (" +
                  (events ? r.Problem() : std::string("the scene has no event system")) + ")");
    // Must come after Fail, which sets kExitUsage.
    errorExitCode_ = kExitExpectFailed;
    Stop();
  }
}

// Sets no wait: the finger stays down through the commands that follow until one lifts it.
bool ScriptRunner::Down(const ScriptCommand& cmd) {
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return Fail(cmd, "the scene has no event system");
  const TapResolution r = TapResolver::Resolve(app_.scene(), *events, cmd.name);
  if (!r.ok()) return Fail(cmd, "down " + Quoted(cmd.name) + ": " + r.Problem());
  engine::Input::SetPointer(r.point, true);
  events->PointerDown(r.point);
  return true;
}

bool ScriptRunner::Up(const ScriptCommand& cmd) {
  using Status = TapResolution::Status;
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return Fail(cmd, "the scene has no event system");
  if (!events->pointerIsDown()) return Fail(cmd, "up " + Quoted(cmd.name) + ": the finger is not down (down NAME first)");
  const TapResolution r = TapResolver::Resolve(app_.scene(), *events, cmd.name);
  // Lifting the finger over something that covers the object is what a finger
  // can do: the press then ends without a click.
  if (!r.ok() && r.status != Status::Blocked && r.status != Status::NotInteractable) {
    return Fail(cmd, "up " + Quoted(cmd.name) + ": " + r.Problem());
  }
  engine::Input::SetPointer(r.point, false);
  events->PointerUp(r.point);
  return true;
}

// Takes the coordinates as they are, with no object looked up, so whatever lies at that point gets
// the press.
bool ScriptRunner::Tap(const ScriptCommand& cmd) {
  if (!engine::EventSystem::current()) return Fail(cmd, "the scene has no event system");
  PressAndRelease(static_cast<float>(cmd.x), static_cast<float>(cmd.y));
  return true;
}

// Plays a whole drag, from press to release, within one command and without a frame in between.
bool ScriptRunner::Scroll(const ScriptCommand& cmd) {
  using Status = TapResolution::Status;
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return Fail(cmd, "the scene has no event system");
  const TapResolution r = TapResolver::Resolve(app_.scene(), *events, cmd.name);
  // The finger lands on whatever the list shows there, a refusing button included.
  if (!r.ok() && r.status != Status::NotInteractable) {
    return Fail(cmd, "scroll " + Quoted(cmd.name) + ": " + r.Problem());
  }
  engine::ScrollView* view = r.object->GetComponent<engine::ScrollView>();
  if (!view) return Fail(cmd, "scroll " + Quoted(cmd.name) + ": no scroll view on it");
  const engine::RectTransform* content = view->content();
  const engine::RectTransform* viewport = view->viewport();
  if (!content || !viewport) return Fail(cmd, "scroll " + Quoted(cmd.name) + ": the scroll view has no content");

  // DY is a share of the hidden part of the content: + shows more of the top
  // (or the left), so the finger moves down (or right) that many pixels.
  const engine::Rect c = content->worldRect(), v = viewport->worldRect();
  // Vertical wins when the view scrolls both ways or neither.
  const bool vertical = view->vertical || !view->horizontal;
  // Content 1000 high in a viewport of 400 hides 600, so a share of 0.5 drags 300 pixels. Content
  // that fits hides 0, and the command then succeeds without touching the pointer.
  const float hidden = std::max(0.0f, vertical ? c.h - v.h : c.w - v.w);
  const float pixels = static_cast<float>(cmd.x) * hidden * (vertical ? 1.0f : -1.0f);
  if (pixels == 0) return true;
  const engine::Vector2 axis = vertical ? engine::Vector2{0, pixels > 0 ? 1.0f : -1.0f}
                                        : engine::Vector2{pixels > 0 ? 1.0f : -1.0f, 0};
  // The first stretch only turns the touch into a drag; the content follows the rest.
  const engine::Vector2 start = r.point + axis * (events->dragThreshold + 1);
  const engine::Vector2 end = start + axis * std::fabs(pixels);
  engine::Input::SetPointer(r.point, true);
  events->PointerDown(r.point);
  engine::Input::SetPointer(start, true);
  events->PointerMove(start);
  engine::Input::SetPointer(end, true);
  events->PointerMove(end);
  engine::Input::SetPointer(end, false);
  events->PointerUp(end);
  return true;
}

// Prints the first text found, trying each object itself and then its direct children, but nothing
// deeper. Active objects come first from Named, so a hidden namesake is used only if none of them
// has text.
bool ScriptRunner::ShowText(const ScriptCommand& cmd) {
  const auto objects = Named(cmd.name);
  if (objects.empty()) return Fail(cmd, "no object named " + Quoted(cmd.name));
  for (engine::GameObject* o : objects) {
    const engine::Text* text = o->GetComponent<engine::Text>();
    for (engine::Transform* child : o->transform().children()) {
      if (text) break;
      text = child->gameObject().GetComponent<engine::Text>();
    }
    if (text) {
      // JSON keeps a text with line breaks on one output line.
      out_ << nlohmann::json(text->text()).dump() << '\n' << std::flush;
      return true;
    }
  }
  return Fail(cmd, "no text on an object named " + Quoted(cmd.name) + " or its children");
}

bool ScriptRunner::Screenshot(const ScriptCommand& cmd) {
  if (!app_.SaveScreenshot(cmd.name)) return Fail(cmd, "could not save the screenshot " + Quoted(cmd.name));
  return true;
}

// Collects a fresh state for each check. A failure leaves error_ alone, so it shows only in
// failedExpects_ and on err_.
void ScriptRunner::Expect(const ScriptCommand& cmd) {
  const auto actual = Expectation::Lookup(StateDump::Collect(), cmd.name);
  if (Expectation::Holds(actual, cmd.op, cmd.expected)) return;
  ++failedExpects_;
  err_ << "script " << fileName_ << ":" << cmd.line << ": expect failed: " << cmd.name << " "
       << Expectation::OpText(cmd.op) << " " << cmd.expected.dump() << ", actual "
       << (actual ? actual->dump() : std::string("(no such field)")) << '\n'
       << std::flush;
}

bool ScriptRunner::Finger(const ScriptCommand& cmd) {
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return Fail(cmd, "the scene has no event system");
  const engine::Vector2 p{static_cast<float>(cmd.x), static_cast<float>(cmd.y)};
  switch (cmd.kind) {
    case ScriptCommand::Kind::Press:
      engine::Input::SetPointer(p, true);
      events->PointerDown(p);
      break;
    case ScriptCommand::Kind::Move: {
      // Read before SetPointer, which needs it to keep the button as it was. With no finger down
      // the pointer just changes place and no drag event is sent.
      const bool held = engine::Input::pointerHeld();
      engine::Input::SetPointer(p, held);
      if (held) events->PointerMove(p);
      break;
    }
    case ScriptCommand::Kind::Release:
      engine::Input::SetPointer(p, false);
      events->PointerUp(p);
      break;
    // Run sends four kinds here, so what is left is Wheel.
    default:
      events->Scroll(p, static_cast<float>(cmd.amount));
      break;
  }
  return true;
}

// Compares the whole state, but prints just the first difference and counts one failure however
// many fields differ.
void ScriptRunner::ExpectState(const ScriptCommand& cmd) {
  const auto difference = StateDifference::First(cmd.expected, StateDump::Collect());
  if (!difference) return;
  ++failedExpects_;
  err_ << "script " << fileName_ << ":" << cmd.line << ": expect failed: the state differs first at "
       << difference->path << ": expected " << difference->expected << ", actual " << difference->actual << '\n'
       << std::flush;
}

}  // namespace app
