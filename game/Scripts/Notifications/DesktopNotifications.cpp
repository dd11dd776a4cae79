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

namespace Notifications {

namespace {
using Commands = DesktopNotificationCommands;

// A pid from the file is ours only while it still runs the notification helper:
// a pid the system has since given to another program is left alone.
bool IsOurHelper(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
  const std::string cmdline((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return cmdline.find(std::string("--notify-at") + '\0') != std::string::npos;
}
}  // namespace

DesktopNotifications::DesktopNotifications(std::filesystem::path saveFolder, std::filesystem::path binary)
    : _saveFolder(std::move(saveFolder)), _binary(std::move(binary)) {}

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
  if (!runtime || !*runtime) return false;
  const std::string socket = std::string(runtime) + "/systemd/private";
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
  if (!engine::DesktopNotifier::SessionBusAvailable()) {
    _backend = Backend::None;
    engine::Debug::LogWarning("Notifications: no session D-Bus, so ready chests cannot be announced on this desktop");
    return 0;
  }
  _backend = ServiceManagerRunning() ? Backend::Systemd : Backend::Helper;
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
  if (ServiceManagerRunning()) engine::ProcessLauncher::Run(Commands::SystemdStop("mergekeep-chest-*"));
  StopHelpers();
  _scheduled.clear();
}

void DesktopNotifications::StopHelpers() {
  engine::ProcessLauncher::ReapFinished();
  const std::filesystem::path file = _saveFolder / kPidFile;
  std::ifstream in(file);
  if (!in) return;
  long pid = 0;
  while (in >> pid) {
    if (pid > 1 && IsOurHelper(static_cast<pid_t>(pid))) kill(static_cast<pid_t>(pid), SIGTERM);
  }
  in.close();
  std::error_code ec;
  std::filesystem::remove(file, ec);
  engine::ProcessLauncher::ReapFinished();
}

void DesktopNotifications::ScheduleAt(std::int64_t fireUnixTime, const std::string& title, const std::string& message,
                                      int reward) {
  if (_backend == Backend::None) return;
  bool scheduled = false;
  if (_backend == Backend::Page) {
    engine::BrowserNotifier::ShowAfter(static_cast<double>(fireUnixTime - engine::Time::UnixNow()), title, message);
    scheduled = true;
  }
  if (_backend == Backend::Systemd) scheduled = ScheduleWithServiceManager(fireUnixTime, title, message);
  if (!scheduled) scheduled = ScheduleWithHelper(fireUnixTime, title, message);
  if (!scheduled) {
    engine::Debug::LogWarning("Notification could not be scheduled: " + title);
    return;
  }
  _scheduled.push_back({title, message, fireUnixTime});
  engine::Debug::Log("Notification scheduled: " + title + " at " + std::to_string(fireUnixTime));
}

bool DesktopNotifications::ScheduleWithServiceManager(std::int64_t fireUnixTime, const std::string& title,
                                                      const std::string& message) {
  const std::int64_t delay = fireUnixTime - engine::Time::UnixNow();
  const std::string unit = Commands::UnitName(static_cast<int>(_scheduled.size()));
  const int rc = engine::ProcessLauncher::Run(Commands::SystemdRun(unit, delay, _binary.string(), fireUnixTime, title, message));
  if (rc != 0) engine::Debug::LogWarning("Notifications: the service manager refused the timer " + unit);
  return rc == 0;
}

bool DesktopNotifications::ScheduleWithHelper(std::int64_t fireUnixTime, const std::string& title,
                                              const std::string& message) {
  const pid_t pid = engine::ProcessLauncher::SpawnDetached(Commands::Helper(_binary.string(), fireUnixTime, title, message));
  if (pid <= 0) return false;
  std::ofstream out(_saveFolder / kPidFile, std::ios::app);
  out << pid << '\n';
  return true;
}

std::string DesktopNotifications::IconFile(int index) {
  // The picture made at build time first: every notification service reads PNG.
  const std::string path = "Sprites/Notifications/icon_" + std::to_string(index);
  auto file = engine::Resources::Find(path, {".png"});
  if (!file) file = engine::Resources::Find(path, {".svg"});
  return file ? std::filesystem::absolute(*file).string() : std::string();
}

}  // namespace Notifications
