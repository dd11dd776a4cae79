/*
 * Runs one game from process-wide reset to teardown, advancing it in fixed steps. The constructor
 * resets the shared engine state, builds the app and steps it until the game manager reports
 * loaded data or an error; from then on callers move time through Step, StepUntil and
 * TapWhenShown. Time limits here count the game's unscaled time, not real time.
 */
#include "lab/GameLaunch.h"

#include "Scene/GameScene.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/Quillmoor/AnalyticsSink.h"
#include "app/GameApp.h"
#include "app/StateDump.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/DeveloperMode.h"
#include "engine/platform/Resources.h"
#include "engine/platform/RunInfo.h"

namespace lab {

using GameManager::GameManagerController;

void GameLaunch::QuietLogs() {
  engine::Debug::SetStderrEnabled(false);
  engine::Debug::SetLogFile("");
  Quillmoor::AnalyticsSink::SetFolder({});
}

GameLaunch::GameLaunch(std::uint64_t seed, double wallClock) : wallClock_(wallClock) {
  // What a launch of the game starts afresh (as the app's own start does).
  engine::Time::Reset();
  engine::Input::Reset();
  engine::AppEvents::Reset();
  engine::DeveloperMode::SetEnabled(false);
  app::StateDump::Clear();
  engine::Resources::ClearTemplates();
  engine::Random::Seed(seed);
  engine::RunInfo::windowed = false;
  engine::AudioSystem::Init(true);
  // The callback captures this, so the destructor has to clear it. With a wallClock of 1000 the
  // game reads 1090 after 90 seconds of unscaled time.
  engine::Time::SetWallSource([this] { return wallClock_ + engine::Time::unscaledTime(); });

  app_ = std::make_unique<app::GameApp>([](engine::Scene& scene) { Scene::BuildGameScene(scene); });
  app_->Build();
  finger_ = std::make_unique<Finger>(app_->scene());
  // Needs finger_, which Step uses. Running out of the 5 seconds is not reported here, so callers
  // test ready().
  StepUntil([this] { return ready() || !dataError().empty(); }, 5);
}

GameLaunch::~GameLaunch() {
  // finger_ holds a reference to the scene of app_, so it goes first.
  finger_.reset();
  app_.reset();
  engine::AudioSystem::Shutdown();
  engine::Time::SetWallSource(nullptr);
}

bool GameLaunch::ready() const {
  const GameManagerController* gm = GameManagerController::instance;
  return gm && gm->isDataLoaded && gm->dataError().empty();
}

const std::string& GameLaunch::dataError() const {
  static const std::string none = "the game manager is missing";
  const GameManagerController* gm = GameManagerController::instance;
  return gm ? gm->dataError() : none;
}

void GameLaunch::Step() {
  app_->Frame(kStepSeconds);
  finger_->Release();
}

bool GameLaunch::StepUntil(const std::function<bool()>& done, double maxSeconds) {
  const double until = engine::Time::unscaledTime() + maxSeconds;
  // done() is tested before the limit, so a maxSeconds of zero still gives it one check without a
  // step.
  while (!done()) {
    if (engine::Time::unscaledTime() >= until) return false;
    Step();
  }
  return true;
}

bool GameLaunch::TapWhenShown(const std::string& path, double maxSeconds) {
  if (!StepUntil([&] { return !finger_->down() && finger_->CanTap(path); }, maxSeconds)) return false;
  const bool tapped = finger_->Tap(path);
  Step();
  return tapped;
}

engine::Scene& GameLaunch::scene() { return app_->scene(); }
GameManagerController& GameLaunch::gm() { return *GameManagerController::instance; }
double GameLaunch::wallNow() const { return wallClock_ + engine::Time::unscaledTime(); }

}  // namespace lab
