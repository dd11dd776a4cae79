#include "app/AppMain.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>

#include "app/AppPaths.h"
#include "app/ExitCode.h"
#include "app/HeadlessRunner.h"
#include "app/InputRecorder.h"
#include "app/NotifyHelper.h"
#include "app/ScriptParser.h"
#include "app/StateDump.h"
#include "app/WindowRunner.h"
#include "Scripts/Quillmoor/AnalyticsSink.h"
#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/DeveloperMode.h"
#include "engine/platform/Resources.h"
#include "engine/platform/RunInfo.h"
#include "engine/platform/SaveFolderLock.h"
#include "engine/platform/StoredSettings.h"

namespace app {

namespace fs = std::filesystem;

AppMain::Io AppMain::StandardIo() { return {&std::cout, &std::cerr, &std::cin}; }

std::uint64_t AppMain::SeedFor(const AppOptions& options) {
  if (options.seed) return *options.seed;
  if (options.headless) return 1;
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

int AppMain::Run(int argc, const char* const* argv, const GameApp::SceneBuilder& builder, Io io) {
  const AppOptions::Result parsed = AppOptions::Parse(argc, argv);
  if (!parsed.ok()) {
    *io.err << "mergekeep: " << parsed.error << "\n" << "Try 'mergekeep --help'.\n";
    return kExitUsage;
  }
  return Run(parsed.options, builder, io);
}

int AppMain::Run(const AppOptions& options, const GameApp::SceneBuilder& builder, Io io) {
  std::ostream& err = *io.err;
  if (options.help) {
    *io.out << AppOptions::Usage();
    return kExitOk;
  }
  if (options.notifyAt) return NotifyHelper::Run(options, err);
  if (!options.dataDir.empty()) {
    std::error_code ec;
    if (!fs::is_directory(options.dataDir, ec)) {
      err << "mergekeep: option --data-dir: no such directory: " << options.dataDir << '\n';
      return kExitUsage;
    }
  }

  RunSetup setup;
  setup.builder = builder;
  setup.screenshot = options.screenshot;
  setup.out = io.out;
  setup.err = io.err;
  if (!options.script.empty()) {
    // The whole script is checked before anything starts.
    ScriptParser::Result script = ScriptParser::Load(options.script, *io.in);
    if (!script.ok()) {
      err << "mergekeep: " << script.error << '\n';
      return kExitUsage;
    }
    setup.script = std::move(script.commands);
    setup.scriptName = ScriptParser::DisplayName(options.script);
  }

  const fs::path saveFolder = options.saveDir.empty() ? AppPaths::DefaultSaveFolder() : fs::path(options.saveDir);
  std::string folderError;
  // A default folder that cannot be made still lets the game start, telling
  // the player that progress cannot be saved; a --save-dir that cannot be made
  // is a bad option.
  const bool folderReady = AppPaths::EnsureFolder(saveFolder, folderError);
  if (!folderReady && (!options.saveDir.empty() || saveFolder.empty())) {
    err << "mergekeep: " << (options.saveDir.empty() ? "" : "option --save-dir: ") << folderError << '\n';
    return kExitUsage;
  }
  // A second game on the same folder would mix two sessions' writes entry by entry.
  engine::SaveFolderLock folderLock;
  std::string lockError;
  if (folderReady && !folderLock.Acquire(saveFolder, lockError)) {
    err << "mergekeep: " << lockError << '\n';
    // Headless the error stream is all there is; a window says it on the
    // screen and plays without touching the folder.
    if (options.headless) return kExitUsage;
  }
  const bool folderUsable = lockError.empty();

  if (options.headless) {
    // Before anything can start SDL: no window system and no sound card.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }

  // A fresh start of every process-wide piece, also when a test runs the app again.
  engine::Time::Reset();
  engine::Input::Reset();
  engine::AppEvents::Reset();
  engine::DeveloperMode::SetEnabled(options.dev);
  engine::Debug::SetTerminalVerbose(options.verbose);
  StateDump::Clear();
  engine::Resources::ClearTemplates();
  // Drawn once: a recording names the seed the session really used.
  const std::uint64_t seed = SeedFor(options);
  engine::Random::Seed(seed);
  AppPaths::UseInstalledResources();
  engine::Resources::SetDataDir(options.dataDir);

  // A window shows desktop notifications; a headless run keeps them in memory.
  engine::RunInfo::windowed = !options.headless;
  engine::RunInfo::saveFolder = fs::absolute(saveFolder);
  std::error_code noLink;
  engine::RunInfo::binary = fs::read_symlink("/proc/self/exe", noLink);

  engine::StoredSettings& store = engine::StoredSettings::instance();
  if (folderUsable) {
    engine::Debug::SetLogFile((saveFolder / "mergekeep.log").string());
    // The progression reports go beside the log.
    Quillmoor::AnalyticsSink::SetFolder(saveFolder);
    store.Open(saveFolder);
  } else {
    store.OpenWithoutFile(saveFolder, lockError);
  }
  // The window shows these on the screen; a headless run has only its error stream.
  if (options.headless) {
    if (!store.problem().empty()) err << "mergekeep: " << store.ProblemNotice() << '\n';
    if (!store.notice().empty()) err << "mergekeep: " << store.notice() << '\n';
  }

  std::unique_ptr<InputRecorder> recorder;
  if (!options.record.empty()) {
    std::string recordError;
    const InputRecorder::Session session{seed, options.dataDir, engine::StoredSettings::instance().file()};
    recorder = InputRecorder::Open(options.record, session, recordError);
    if (!recorder) {
      err << "mergekeep: " << recordError << '\n';
      engine::StoredSettings::instance().Close();
      engine::Debug::SetLogFile("");
      Quillmoor::AnalyticsSink::SetFolder({});
      return kExitUsage;
    }
    setup.recorder = recorder.get();
  }

  int code = kExitOk;
  if (options.headless) {
    code = HeadlessRunner(setup).Run();
  } else {
    // On the heap: in a browser Run hands the frames to the page and the
    // runner must outlive this call's stack (engine::MainLoop).
    auto runner = std::make_unique<WindowRunner>(setup);
    code = runner->Run();
  }
  engine::Debug::FlushTerminal();
  if (recorder && !recorder->written()) {
    err << "mergekeep: the recording " << options.record << " is incomplete: " << recorder->writeError() << '\n';
    if (code == kExitOk) code = kExitUsage;
  }

  engine::StoredSettings::instance().Close();
  engine::Debug::SetLogFile("");
  Quillmoor::AnalyticsSink::SetFolder({});
  StateDump::Clear();
  engine::AppEvents::Reset();
  return code;
}

}  // namespace app
