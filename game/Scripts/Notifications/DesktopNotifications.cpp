/*
 * Picks a way to deliver notifications and then schedules or cancels them through it. Initialize
 * must come first, because the backend starts as None and ScheduleAt ignores requests in that
 * state. In a page the calls go straight to the browser; otherwise ScheduleAt and
 * DeleteAllNotifications post jobs to the queue, which start timers or helpers through the shared
 * Launches. Jobs do not log: they leave notes, which LogNotes writes out on a later call from the
 * game's side.
 */
#include "Scripts/Notifications/DesktopNotifications.h"

#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Scripts/GameManager/Constants.h"
#include "Scripts/Notifications/DesktopNotificationCommands.h"
#include "Scripts/Notifications/NotificationPermissionDialog.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/platform/BrowserNotifier.h"
#include "engine/platform/DesktopNotifier.h"
#include "engine/platform/ProcessLauncher.h"
#include "engine/platform/Resources.h"
#include "engine/platform/SystemProgramRunner.h"

namespace Notifications {

namespace {
using Commands = DesktopNotificationCommands;

// A pid from the file is ours only while it still runs the notification helper:
// a pid the system has since given to another program is left alone.
bool IsOurHelper(pid_t pid) {
  // A process that has ended leaves nothing to read here, so the text stays empty and the answer
  // is no.
  std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
  const std::string cmdline((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Arguments in cmdline are each closed by a zero byte. Searching with that byte included means
  // "--notify-at" has to end an argument, so "--notify-attach" does not match.
  return cmdline.find(std::string("--notify-at") + '\0') != std::string::npos;
}
}  // namespace

// The constructor fills the fields before any job is posted and the jobs only read them, so the
// queue's thread needs no lock for them.
struct DesktopNotifications::Launches {
  std::shared_ptr<engine::ProgramRunner> runner;
  std::filesystem::path saveFolder;
  std::filesystem::path binary;

  std::filesystem::path PidFile() const { return saveFolder / kPidFile; }

  void StopHelpers() const {
    engine::ProcessLauncher::ReapFinished();
    std::ifstream in(PidFile());
    if (!in) return;
    long pid = 0;
    while (in >> pid) {
      // kill treats 0 and negative numbers as process groups or as every process, and 1 is the
      // init process, so a damaged file must not get such values through.
      if (pid > 1 && IsOurHelper(static_cast<pid_t>(pid))) kill(static_cast<pid_t>(pid), SIGTERM);
    }
    in.close();
    std::error_code ec;
    // With its helpers told to stop, the list is dropped, so SpawnHelper starts a new one. The
    // error code keeps a failed removal from throwing.
    std::filesystem::remove(PidFile(), ec);
    engine::ProcessLauncher::ReapFinished();
  }

  bool SpawnHelper(std::int64_t fireUnixTime, const std::string& title, const std::string& message) const {
    const pid_t pid = runner->SpawnDetached(Commands::Helper(binary.string(), fireUnixTime, title, message));
    if (pid <= 0) return false;
    // Appending keeps the pids of earlier helpers, including those left waiting by a previous run,
    // so StopHelpers can find them all, one per line.
    std::ofstream out(PidFile(), std::ios::app);
    out << pid << '\n';
    return true;
  }
};

DesktopNotifications::DesktopNotifications(std::filesystem::path saveFolder, std::filesystem::path binary,
                                           std::shared_ptr<engine::ProgramRunner> runner,
                                           std::optional<Desktop> desktop)
    : _launches(std::make_shared<Launches>()),
      _desktop(desktop),
      _unitPrefix(Commands::UnitPrefix(saveFolder)) {
  _launches->runner = runner ? std::move(runner) : std::make_shared<engine::SystemProgramRunner>();
  // The folder may be moved away only here, in the body: the initializer list has already read it
  // for the unit prefix.
  _launches->saveFolder = std::move(saveFolder);
  _launches->binary = std::move(binary);
}

// The queue waits a little for what is under way; nothing is logged this late.
DesktopNotifications::~DesktopNotifications() = default;

std::string DesktopNotifications::backendName() const {
  switch (_backend) {
    case Backend::None: return "none";
    case Backend::Systemd: return "systemd";
    case Backend::Helper: return "helper";
    case Backend::Page: return "page";
  }
  return "none";
}

bool DesktopNotifications::ServiceManagerRunning() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // An unset and an empty variable both count as no service manager; otherwise the path below
  // would start at the root folder.
  if (!runtime || !*runtime) return false;
  const std::string socket = std::string(runtime) + "/systemd/private";
  // F_OK asks only whether the socket exists; no connection is made.
  return access(socket.c_str(), F_OK) == 0 && engine::ProcessLauncher::Available("systemd-run");
}

int DesktopNotifications::Initialize(bool isFirstStart) {
  if (engine::BrowserNotifier::InPage()) {
    _backend = engine::BrowserNotifier::Available() ? Backend::Page : Backend::None;
    if (_backend == Backend::Page) {
      engine::Debug::Log("Notifications: shown by the browser while the page is open");
    } else {
      engine::Debug::LogWarning("Notifications: this browser cannot show them, so ready chests are not announced");
    }
    return 0;
  }
  // A desktop given to the constructor is kept, so the probes run only without one. The result is
  // stored because DeleteAllNotifications needs it later.
  if (!_desktop) _desktop = Desktop{engine::DesktopNotifier::SessionBusAvailable(), ServiceManagerRunning()};
  if (!_desktop->sessionBus) {
    _backend = Backend::None;
    engine::Debug::LogWarning("Notifications: no session D-Bus, so ready chests cannot be announced on this desktop");
    return 0;
  }
  // A path such as "/games/50%/game" is refused because of its "%". The helper gets the path as a
  // plain argument, so it can still be used.
  const bool pathTaken = Commands::ServiceManagerTakesPath(_launches->binary.string());
  if (_desktop->serviceManager && !pathTaken) {
    engine::Debug::LogWarning("Notifications: the service manager would misread the game's path, so a helper waits instead");
  }
  _backend = _desktop->serviceManager && pathTaken ? Backend::Systemd : Backend::Helper;
  engine::Debug::Log("Notifications: delivered by the desktop, scheduled through " + backendName());
  // A desktop notification cannot open the game with data of its own.
  return 0;
}

engine::Routine DesktopNotifications::RequestPermissions(bool& granted) {
  _requestTime = 0;
  const float step = engine::Time::fixedDeltaTime();
  const int delayMs = static_cast<int>(step * 1000);
  PermissionStatus status = NotificationPermissionDialog::Request();
  if (status == PermissionStatus::NotRequested) {
    while (NotificationPermissionDialog::Status() == PermissionStatus::RequestPending &&
           _requestTime < GameManager::Constants::NOTIFICATIONS_TIMEOUT) {
      co_await engine::WaitForSecondsRealtime{delayMs / 1000.0f};
      _requestTime += step;
    }
    status = NotificationPermissionDialog::Status();
  }
  engine::Debug::Log(std::string("RequestPermissions : ") + ToString(status));
  // The answer is written through the caller's reference only here, so that variable must outlive
  // the routine. Any status other than Allowed counts as no, a pending question included.
  granted = status == PermissionStatus::Allowed;
}

// In a page the browser must allow it as well as the player.
bool DesktopNotifications::HasAuthorizedNotifications() const {
  if (NotificationPermissionDialog::Status() != PermissionStatus::Allowed) return false;
  return _backend != Backend::Page || engine::BrowserNotifier::Permitted();
}

void DesktopNotifications::DeleteAllNotifications() {
  engine::Debug::Log("DeleteAllNotifications inside");
  if (_backend == Backend::Page) {
    engine::BrowserNotifier::CancelAll();
    _scheduled.clear();
    return;
  }
  LogNotes();
  // Clearing the list also restarts the numbering, so the next notification gets index 0 again.
  // Its job is queued behind the stop posted below, which therefore cannot cancel it.
  _scheduled.clear();
  // This looks at the desktop and not at the backend, so timers from an earlier run are stopped
  // even when this run uses helpers.
  const bool timers = _desktop && _desktop->serviceManager;
  _queue.Post([launches = _launches, stop = Commands::SystemdStop(Commands::UnitPattern(_unitPrefix)),
               timers](std::vector<std::string>&) {
    if (timers) launches->runner->Run(stop);
    // Helpers are stopped under either backend, since a refused timer falls back to one.
    launches->StopHelpers();
  });
}

void DesktopNotifications::ScheduleAt(std::int64_t fireUnixTime, const std::string& title, const std::string& message,
                                      int reward) {
  if (_backend == Backend::None) return;
  if (_backend == Backend::Page) {
    // The browser takes a delay rather than a moment: 1060 asked for at 1000 becomes 60 seconds.
    engine::BrowserNotifier::ShowAfter(static_cast<double>(fireUnixTime - engine::Time::UnixNow()), title, message);
    _scheduled.push_back({title, message, fireUnixTime});
    engine::Debug::Log("Notification scheduled: " + title + " at " + std::to_string(fireUnixTime));
    return;
  }
  LogNotes();
  std::vector<std::string> timer;
  // The number of entries so far serves as the index, so the third notification's unit ends in
  // "-2".
  const std::string unit = Commands::UnitName(_unitPrefix, static_cast<int>(_scheduled.size()));
  if (_backend == Backend::Systemd) {
    timer = Commands::SystemdRun(unit, fireUnixTime, engine::Time::UnixNow(), _launches->binary.string(), title, message);
  }
  _queue.Post([launches = _launches, timer = std::move(timer), unit, fireUnixTime, title,
               message](std::vector<std::string>& notes) {
    // An empty command means the Helper backend, which goes straight to the spawn below. With
    // systemd, an exit code of 0 ends the job, and anything else leaves a note and lets a helper
    // wait for the same moment.
    if (!timer.empty()) {
      if (launches->runner->Run(timer) == 0) return;
      notes.push_back("Notifications: the service manager refused the timer " + unit);
    }
    if (!launches->SpawnHelper(fireUnixTime, title, message)) notes.push_back("Notification could not be scheduled: " + title);
  });
  // The entry is added before the job has necessarily run and stays whatever its outcome, so the
  // next index differs and no unit name repeats until the list is cleared.
  _scheduled.push_back({title, message, fireUnixTime});
  engine::Debug::Log("Notification scheduled: " + title + " at " + std::to_string(fireUnixTime));
}

bool DesktopNotifications::WaitForLaunches(std::chrono::milliseconds limit) {
  // The notes are logged after the wait, so those of jobs that finished during it are included,
  // even when the limit ran out first.
  const bool all = _queue.Drain(limit);
  LogNotes();
  return all;
}

void DesktopNotifications::FinishPending() {
  if (!WaitForLaunches(engine::LaunchQueue::kClosingWait)) {
    engine::Debug::LogWarning("Notifications: the service manager has not answered; the game ends without waiting for it");
  }
}

void DesktopNotifications::LogNotes() {
  for (const std::string& note : _queue.TakeNotes()) engine::Debug::LogWarning(note);
}

std::string DesktopNotifications::IconFile(int index) {
  // The picture made at build time first: every notification service reads PNG.
  const std::string path = "Sprites/Notifications/icon_" + std::to_string(index);
  auto file = engine::Resources::Find(path, {".png"});
  if (!file) file = engine::Resources::Find(path, {".svg"});
  // The path is made absolute because another process may read it from a different working folder.
  // Without either picture the result is an empty string.
  return file ? std::filesystem::absolute(*file).string() : std::string();
}

}  // namespace Notifications
