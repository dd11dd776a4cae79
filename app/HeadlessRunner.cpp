#include "app/HeadlessRunner.h"

#include <cmath>
#include <memory>
#include <ostream>

#include "app/InputRecorder.h"
#include "app/RunOutcome.h"
#include "app/ScriptRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/platform/AppEvents.h"

namespace app {

int HeadlessRunner::Run() {
  std::ostream& err = *setup_.err;
  engine::AudioSystem::Init(true);
  // A script that opens with "clockat" (every recorded session does) runs at
  // that wall time from the launch on: what the scene reads while it is built,
  // before the script's first command, is then what the recorded run read,
  // whichever second the replay happens to start in.
  double launch = std::floor(engine::Time::UnixNowPrecise());
  if (setup_.script && !setup_.script->empty() && setup_.script->front().kind == ScriptCommand::Kind::ClockAt) {
    launch = setup_.script->front().x - engine::Time::wallOffset();
  }
  engine::Time::SetWallSource([launch] { return launch + engine::Time::unscaledTime(); });

  int code = kExitOk;
  {
    GameApp app(setup_.builder);
    if (setup_.wantsScreenshots()) app.SetKeepOffscreen(true);
    app.Build();

    InputRecorder* recorder = setup_.recorder;
    if (recorder) recorder->Begin();
    std::unique_ptr<ScriptRunner> runner;
    if (setup_.script) {
      runner = std::make_unique<ScriptRunner>(app, *setup_.script, setup_.scriptName, *setup_.out, err);
      runner->SetRecorder(recorder);
      runner->Continue();
      while (runner->waiting() && !engine::AppEvents::hasInvalidData()) {
        app.Frame(kFrameSeconds);
        if (recorder) recorder->Step();
        runner->FrameDone(kFrameSeconds);
        runner->Continue();
      }
    } else if (!engine::AppEvents::hasInvalidData()) {
      app.Frame(kFrameSeconds);
      if (recorder) recorder->Step();
    }
    if (recorder) recorder->Finish(false);

    code = RunOutcome::Of(runner.get(), err);
    if (code != kExitInvalidData && code != kExitUsage && !setup_.screenshot.empty() &&
        !app.SaveScreenshot(setup_.screenshot)) {
      err << "mergekeep: could not save the screenshot " << setup_.screenshot << '\n';
      code = kExitFailure;
    }
  }

  engine::AudioSystem::Shutdown();
  engine::Time::SetWallSource(nullptr);
  return code;
}

}  // namespace app
