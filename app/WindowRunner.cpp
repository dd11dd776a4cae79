#include "app/WindowRunner.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <memory>
#include <ostream>

#include "app/FrameStats.h"
#include "app/InputRecorder.h"
#include "app/RunOutcome.h"
#include "app/ScriptRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/TimeStepper.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/MainLoop.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpritePreparer.h"
#include "engine/ui/EventSystem.h"

namespace app {

WindowRunner::WindowRunner(const RunSetup& setup) : setup_(setup) {}

WindowRunner::~WindowRunner() {
  engine::SpritePreparer::Stop();
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  // The window run ends the process: SDL_Quit also closes what SDL opened
  // on the side (the desktop bus connection of the video system).
  if (sdlStarted_) SDL_Quit();
}

bool WindowRunner::Open() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    *setup_.err << "mergekeep: cannot start the video system: " << SDL_GetError() << '\n';
    return false;
  }
  sdlStarted_ = true;
  // Game pads play the game too; without the subsystem the keyboard alone does.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    engine::Debug::LogWarning(std::string("No game pad input: ") + SDL_GetError());
  }
  window_ = SDL_CreateWindow("Mergekeep", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                             kWindowHeight, SDL_WINDOW_RESIZABLE | engine::MainLoop::WindowFlags());
  if (!window_) {
    *setup_.err << "mergekeep: cannot open the window: " << SDL_GetError() << '\n';
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kWindowWidth / 4, kWindowHeight / 4);
  renderer_ = engine::Renderer::ForWindow(window_);
  if (!renderer_) {
    *setup_.err << "mergekeep: cannot draw into the window: " << SDL_GetError() << '\n';
    return false;
  }
  // A screen where nothing changes is drawn once, not sixty times a second.
  renderer_->SetRedrawOnlyOnChange(true);
  return true;
}

engine::Vector2 WindowRunner::ToLogical(int x, int y) const {
  return renderer_->WindowToLogical({static_cast<float>(x), static_cast<float>(y)});
}

engine::Vector2 WindowRunner::FingerToLogical(float x, float y) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return renderer_->WindowToLogical({x * static_cast<float>(w), y * static_cast<float>(h)});
}

void WindowRunner::Press(engine::Vector2 p) {
  pointerDown_ = true;
  if (recorder_) recorder_->Press(p);
  engine::Input::SetPointer(p, true);
  if (engine::EventSystem* events = engine::EventSystem::current()) events->PointerDown(p);
}

void WindowRunner::Release(engine::Vector2 p) {
  pointerDown_ = false;
  if (recorder_) recorder_->Release(p);
  engine::Input::SetPointer(p, false);
  if (engine::EventSystem* events = engine::EventSystem::current()) events->PointerUp(p);
}

void WindowRunner::Move(engine::Vector2 p) {
  // Only drags are the game's input; a hovering mouse is not a finger.
  if (recorder_ && pointerDown_) recorder_->Move(p);
  engine::Input::SetPointer(p, pointerDown_);
  engine::EventSystem* events = engine::EventSystem::current();
  if (events && pointerDown_) events->PointerMove(p);
}

void WindowRunner::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowRunner::PressOrRelease(engine::Key key, bool down) {
  if (recorder_) recorder_->Key(key, down);
  if (down) {
    engine::Input::PressKey(key);
  } else {
    engine::Input::ReleaseKey(key);
  }
}

void WindowRunner::Handle(const SDL_Event& e) {
  if (e.type == SDL_QUIT) {
    closeRequested_ = true;
    return;
  }
  if (e.type == SDL_WINDOWEVENT &&
      (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
    // The window lost what it showed: the next frame is drawn even if unchanged.
    renderer_->AskRedraw();
  }
  if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F11) {
    ToggleFullscreen();
    return;
  }
  if (scriptPlaying_) return;
  engine::EventSystem* events = engine::EventSystem::current();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // A touch screen's fingers come as finger events; SDL's mouse copies of them would tap twice.
      if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
      Press(ToLogical(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID || !pointerDown_) break;
      Release(ToLogical(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Move(ToLogical(e.motion.x, e.motion.y));
      break;
    }
    // The game has one finger: the first one down is it until it lifts; the
    // others touching meanwhile are ignored.
    case SDL_FINGERDOWN:
      if (pointerDown_) break;
      finger_ = e.tfinger.fingerId;
      Press(FingerToLogical(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (!pointerDown_ || e.tfinger.fingerId != finger_) break;
      Release(FingerToLogical(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (!pointerDown_ || e.tfinger.fingerId != finger_) break;
      Move(FingerToLogical(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_MOUSEWHEEL: {
      if (!events || e.wheel.y == 0) break;
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      const float steps = static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
      if (recorder_) recorder_->Wheel(ToLogical(x, y), steps);
      events->Scroll(ToLogical(x, y), steps);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;
      const std::optional<engine::Key> key = SdlKeyMap::FromKeycode(e.key.keysym.sym);
      if (key) PressOrRelease(*key, e.type == SDL_KEYDOWN);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // An opened pad sends its buttons as events.
      SDL_GameControllerOpen(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const std::optional<engine::Key> key = SdlKeyMap::FromPadButton(e.cbutton.button)) {
        PressOrRelease(*key, e.type == SDL_CONTROLLERBUTTONDOWN);
      }
      break;
    case SDL_CONTROLLERAXISMOTION: {
      const SdlKeyMap::StickChange change = padStick_.StickMoved(e.caxis.axis, e.caxis.value, engine::Time::unscaledTime());
      if (change.released) PressOrRelease(*change.released, false);
      if (change.pressed) PressOrRelease(*change.pressed, true);
      break;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: focusLost_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focusLost_ = false; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
        default: break;
      }
      // AppEvents drops a notice that repeats the present state; so does the recording.
      if (const bool paused = focusLost_ || minimised_; paused != pausedShown_) {
        pausedShown_ = paused;
        if (recorder_) recorder_->Focus(paused);
      }
      engine::AppEvents::NotifyPause(focusLost_ || minimised_);
      break;
    default:
      break;
  }
}

bool WindowRunner::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
  return !closeRequested_;
}

void WindowRunner::KeepWallClockWithDevice() {
  if (drivenClock_) return;
  const double expected = launchWall_ + engine::Time::unscaledTime() + wallCorrection_;
  const double apart = engine::Time::DeviceUnixNow() - expected;
  if (std::fabs(apart) < 1.0) return;
  const double whole = std::trunc(apart);
  wallCorrection_ += whole;
  if (recorder_) recorder_->Clock(whole);
  engine::Time::AddWallOffset(whole);
}

int WindowRunner::Run() {
  if (!Begin()) return kExitFailure;
  // In a desktop window this returns when the run ends; in a browser the
  // page's animation frames call Step, and End runs after the last.
  // The first frame comes once the pictures prepared ahead are ready enough.
  return engine::MainLoop::Run([this] { return Step(); }, [this] { return End(); },
                               [] { return engine::SpritePreparer::Settled(); });
}

bool WindowRunner::Begin() {
#ifdef __GLIBC__
  // Pictures, sounds and text come and go in blocks of a hundred kilobytes
  // and more. Left to itself glibc raises its mapping threshold past such a
  // block once one is freed, and from then on keeps the freed ones in its
  // heaps (an evicted backdrop would still count); held fixed, every such
  // block is a mapping of its own and goes back to the system when freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  // The silent backend plays until the device is open (see sound_).
  engine::AudioSystem::Init(true);
  engine::Haptics::Init();

  const char* driven = std::getenv("MERGEKEEP_DRIVEN_CLOCK");
  drivenClock_ = driven && std::string(driven) == "1";
  // The wall clock moves with the logic steps, as headless, so a script gives
  // the same state in both; KeepWallClockWithDevice keeps it honest.
  launchWall_ = std::floor(engine::Time::DeviceUnixNow());
  const double launch = launchWall_;
  engine::Time::SetWallSource([launch] { return launch + engine::Time::unscaledTime(); });

  app_ = std::make_unique<GameApp>(setup_.builder);
  app_->Build();
  // The scene holds every picture it shows: they are rasterised from now
  // on, at the size the window shows them, while the window opens and the
  // menu runs. The renderer corrects the scale if the output differs.
  engine::Sprite::SetRasterScale(static_cast<float>(kWindowWidth) / engine::Renderer::kLogicalWidth);
  engine::SpritePreparer::Start();
  // The first frames show what is ready and fill in as the menu's pictures finish.
  engine::Sprite::SetWaitForWorkers(false);
  if (!Open()) {
    engine::Sprite::SetWaitForWorkers(true);
    engine::SpritePreparer::Stop();
    app_.reset();
    engine::Time::SetWallSource(nullptr);
    engine::Haptics::Shutdown();
    engine::AudioSystem::Shutdown();
    return false;
  }
  // The sound library, its codecs and the sound server are not needed for the first frame.
  sound_ = std::make_unique<engine::AudioDeviceOpener>();
  sound_->Start();
  recorder_ = setup_.recorder;
  if (recorder_) recorder_->Begin();
  if (setup_.script) {
    runner_ = std::make_unique<ScriptRunner>(*app_, *setup_.script, setup_.scriptName, *setup_.out, *setup_.err);
    runner_->SetRecorder(recorder_);
    runner_->Continue();
  }
  ticksPerSecond_ = static_cast<double>(SDL_GetPerformanceFrequency());
  last_ = SDL_GetPerformanceCounter();
  // The first displayed frame runs one step, whatever start-up took.
  realSeconds_ = engine::TimeStepper::kStepSeconds;
  scriptStopped_ = ScriptStopped();
  stats_ = std::make_unique<FrameStats>();
  return true;
}

bool WindowRunner::ScriptStopped() const {
  // A script error or the script's quit ends the run at once.
  return runner_ && (!runner_->error().empty() || runner_->quit());
}

bool WindowRunner::Step() {
  constexpr float kStep = static_cast<float>(engine::TimeStepper::kStepSeconds);
  const Uint64 frameStart = SDL_GetPerformanceCounter();
  scriptPlaying_ = runner_ && !runner_->finished();
  if (!PollEvents()) {
    if (recorder_) recorder_->Finish(true);
    engine::AppEvents::NotifyQuit();
    return false;
  }
  sound_->Poll();
  // A stick held over a direction presses it again, so the focus walks along a row or a list.
  for (const engine::Key key : padStick_.Repeats(engine::Time::unscaledTime())) PressOrRelease(key, true);
  const int steps =
      stepper_.Advance(drivenClock_ ? engine::TimeStepper::kStepSeconds : realSeconds_, engine::Time::speed());
  for (int i = 0; i < steps && !scriptStopped_; ++i) {
    app_->Frame(kStep);
    if (recorder_) recorder_->Step();
    // Bad data stops the script but not the window: the player reads the
    // error on screen, and closing the window ends the run with its exit code.
    const bool badData = engine::AppEvents::hasInvalidData();
    if (runner_ && !runner_->finished() && !badData) {
      runner_->FrameDone(kStep);
      runner_->Continue();
    }
    scriptStopped_ = ScriptStopped();
  }
  if (scriptStopped_) return false;
  KeepWallClockWithDevice();

  bool ended = false;
  const bool badData = engine::AppEvents::hasInvalidData();
  const bool screenshotDue =
      !setup_.screenshot.empty() &&
      (runner_ && !badData ? runner_->finished() : engine::Time::unscaledTime() >= kScreenshotAfterSeconds);
  // A screenshot shows every picture.
  if (screenshotDue) engine::Sprite::SetWaitForWorkers(true);
  app_->Draw(*renderer_);
  if (screenshotDue) {
    if (!renderer_->SaveScreenshot(setup_.screenshot)) {
      *setup_.err << "mergekeep: could not save the screenshot " << setup_.screenshot << '\n';
      code_ = kExitFailure;
    }
    ended = true;
  }
  const bool presented = renderer_->EndFrame();
  // Once a frame shows all its pictures, the start is over: pictures are waited for again.
  if (!engine::Sprite::waitsForWorkers() && !renderer_->showsIncompleteFrame()) engine::Sprite::SetWaitForWorkers(true);
  // The frame's spare time readies what a popup or tab will show, so the
  // frame that first shows it does not lay out and rasterise its texts.
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond_;
  if (!ended && spent < kPrepareWhileUnder) {
    hiddenTexts_.Step(app_->scene(), *renderer_, std::min(kPrepareAtMost, kPrepareWhileUnder - spent));
  }
  stats_->FrameDone(static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond_, presented,
                    runner_ ? runner_->line() : 0);

  // Vsync usually paces the frames already; this covers drivers without it.
  // A driven clock needs no pacing: its frames are steps whatever they take,
  // and neither does a platform that calls each frame itself.
  const double busy = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond_;
  if (!drivenClock_ && !engine::MainLoop::PacesFrames() && busy < kTargetFrameSeconds - 0.001) {
    SDL_Delay(static_cast<Uint32>((kTargetFrameSeconds - busy) * 1000));
  }
  const Uint64 now = SDL_GetPerformanceCounter();
  realSeconds_ = static_cast<double>(now - last_) / ticksPerSecond_;
  last_ = now;
  return !ended;
}

int WindowRunner::End() {
  std::ostream& err = *setup_.err;
  if (recorder_) recorder_->Finish(false);
  recorder_ = nullptr;
  if (!stats_->Write()) err << "mergekeep: could not write the frame timings\n";
  int code = code_;
  if (code == kExitOk) code = RunOutcome::Of(runner_.get(), err);
  engine::SpritePreparer::Stop();
  engine::Sprite::SetWaitForWorkers(true);
  runner_.reset();
  app_.reset();

  engine::Time::SetWallSource(nullptr);
  engine::Haptics::Shutdown();
  // An opening still under way ends first; a device never handed over closes with it.
  sound_.reset();
  engine::AudioSystem::Shutdown();
  return code;
}

}  // namespace app
