#include "app/ScriptRunner.h"

#include <algorithm>
#include <ostream>

#include "app/GameApp.h"
#include "app/InputRecorder.h"
#include "app/ScriptKeys.h"
#include "app/StateDifference.h"
#include "app/StateDump.h"
#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/AppEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

// A wait is over once less than this is left (float frame times never sum exactly).
constexpr double kWaitEpsilon = 1e-6;

std::string Quoted(const std::string& name) { return nlohmann::json(name).dump(); }

// The commands that are the player's input, which a recording repeats.
bool IsInput(ScriptCommand::Kind kind) {
  using Kind = ScriptCommand::Kind;
  switch (kind) {
    case Kind::Click:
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
    const ScriptCommand& cmd = commands_[next_++];
    if (!Run(cmd)) {
      Stop();
      return;
    }
    if (recorder_ && IsInput(cmd.kind)) {
      recorder_->Line(cmd.source);
      recordedInputWaits_ = waiting();
    }
    if (quit_) {
      Stop();
      return;
    }
  }
}

void ScriptRunner::FrameDone(double realSeconds) {
  if (!waiting()) return;
  if (recordedInputWaits_ && recorder_) recorder_->StepTakenByInput();
  if (framesLeft_ > 0) {
    --framesLeft_;
  } else {
    secondsLeft_ -= realSeconds;
    if (secondsLeft_ <= kWaitEpsilon) secondsLeft_ = 0;
  }
  if (!waiting()) recordedInputWaits_ = false;
  if (!waiting() && afterWait_) {
    auto then = std::move(afterWait_);
    afterWait_ = nullptr;
    then();
  }
}

void ScriptRunner::Stop() {
  next_ = commands_.size();
  framesLeft_ = 0;
  secondsLeft_ = 0;
  afterWait_ = nullptr;
}

bool ScriptRunner::Fail(const ScriptCommand& cmd, const std::string& problem) {
  error_ = "script " + fileName_ + ":" + std::to_string(cmd.line) + ": " + problem;
  return false;
}

std::vector<engine::GameObject*> ScriptRunner::Named(const std::string& name) const {
  std::vector<engine::GameObject*> active, inactive;
  for (const auto& o : app_.scene().objects()) {
    if (o->destroyPending() || o->name() != name) continue;
    (o->activeInHierarchy() ? active : inactive).push_back(o.get());
  }
  active.insert(active.end(), inactive.begin(), inactive.end());
  return active;
}

bool ScriptRunner::Run(const ScriptCommand& cmd) {
  using Kind = ScriptCommand::Kind;
  switch (cmd.kind) {
    case Kind::Wait:
      secondsLeft_ = cmd.x > kWaitEpsilon ? cmd.x : 0;
      return true;
    case Kind::Frames:
      framesLeft_ = cmd.count;
      return true;
    case Kind::Click:
      return Click(cmd);
    case Kind::Down:
      return Pointer(cmd, true);
    case Kind::Up:
      return Pointer(cmd, false);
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
      engine::Input::PressKey(*ScriptKeys::Find(cmd.name));
      return true;
    case Kind::KeyUp:
      engine::Input::ReleaseKey(*ScriptKeys::Find(cmd.name));
      return true;
    case Kind::ClockAt:
      engine::Time::AddWallOffset(cmd.x - engine::Time::UnixNowPrecise());
      return true;
    case Kind::ExpectState:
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

bool ScriptRunner::Click(const ScriptCommand& cmd) {
  const auto objects = Named(cmd.name);
  if (objects.empty()) return Fail(cmd, "no object named " + Quoted(cmd.name));
  for (engine::GameObject* o : objects) {
    for (engine::Button* b : o->GetComponents<engine::Button>()) {
      if (b->IsInteractable() && b->Click()) return true;
    }
  }
  return Fail(cmd, "no active, interactable button on an object named " + Quoted(cmd.name));
}

bool ScriptRunner::Pointer(const ScriptCommand& cmd, bool down) {
  const auto objects = Named(cmd.name);
  if (objects.empty()) return Fail(cmd, "no object named " + Quoted(cmd.name));
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return Fail(cmd, "the scene has no event system");
  const bool handled = down ? events->SendPointerDown(objects.front()) : events->SendPointerUp(objects.front());
  if (!handled) {
    engine::Debug::LogWarning("script " + fileName_ + ":" + std::to_string(cmd.line) + ": nothing on " +
                              Quoted(cmd.name) + " took the pointer " + (down ? "down" : "up"));
  }
  return true;
}

bool ScriptRunner::Tap(const ScriptCommand& cmd) {
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return Fail(cmd, "the scene has no event system");
  const engine::Vector2 p{static_cast<float>(cmd.x), static_cast<float>(cmd.y)};
  engine::Input::SetPointer(p, true);
  events->PointerDown(p);
  // The finger stays down for one frame, as a real tap does.
  framesLeft_ = 1;
  afterWait_ = [p] {
    engine::Input::SetPointer(p, false);
    if (engine::EventSystem* now = engine::EventSystem::current()) now->PointerUp(p);
  };
  return true;
}

bool ScriptRunner::Scroll(const ScriptCommand& cmd) {
  const auto objects = Named(cmd.name);
  if (objects.empty()) return Fail(cmd, "no object named " + Quoted(cmd.name));
  for (engine::GameObject* o : objects) {
    engine::ScrollView* view = o->GetComponent<engine::ScrollView>();
    if (!view) continue;
    const float dy = static_cast<float>(cmd.x);
    if (view->vertical) {
      view->SetVerticalNormalizedPosition(std::clamp(view->verticalNormalizedPosition() + dy, 0.0f, 1.0f));
    } else {
      view->SetHorizontalNormalizedPosition(std::clamp(view->horizontalNormalizedPosition() + dy, 0.0f, 1.0f));
    }
    return true;
  }
  return Fail(cmd, "no scroll view on an object named " + Quoted(cmd.name));
}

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
      const bool held = engine::Input::pointerHeld();
      engine::Input::SetPointer(p, held);
      if (held) events->PointerMove(p);
      break;
    }
    case ScriptCommand::Kind::Release:
      engine::Input::SetPointer(p, false);
      events->PointerUp(p);
      break;
    default:
      events->Scroll(p, static_cast<float>(cmd.amount));
      break;
  }
  return true;
}

void ScriptRunner::ExpectState(const ScriptCommand& cmd) {
  const auto difference = StateDifference::First(cmd.expected, StateDump::Collect());
  if (!difference) return;
  ++failedExpects_;
  err_ << "script " << fileName_ << ":" << cmd.line << ": expect failed: the state differs first at "
       << difference->path << ": expected " << difference->expected << ", actual " << difference->actual << '\n'
       << std::flush;
}

}  // namespace app
