#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Notifications/INotifications.h"
#include "engine/platform/LaunchQueue.h"
#include "engine/platform/ProgramRunner.h"

namespace Notifications {

// Notifications on a desktop: shown by the desktop's notification service
// (app name "Mergekeep"), and put off until a chest's time by the user's
// service manager when one runs (a timer per notification), otherwise by a
// small detached process of the game's own binary whose pid is kept in the
// save folder. Permission is the player's answer to the game's own dialog.
// Without a session bus there is no service: one warning, and nothing is scheduled.
// The timers and helpers are named after the save folder, and only those of
// this folder are ever stopped. Every program is started from a queue of its
// own thread, in order, so losing or regaining the focus never waits for one.
// In a browser page the browser shows them, while the page is open: its timer
// waits for the chest's moment, and the browser's own permission is needed too.
class DesktopNotifications : public INotifications {
 public:
  enum class Backend { None, Systemd, Helper, Page };
  // What the desktop offers; found out by Initialize unless given.
  struct Desktop {
    bool sessionBus = false;
    bool serviceManager = false;
  };

  static constexpr const char* kAppName = "Mergekeep";
  static constexpr const char* kPidFile = "notify-helper.pid";

  // Programs start through runner (the real ones when null).
  DesktopNotifications(std::filesystem::path saveFolder, std::filesystem::path binary,
                       std::shared_ptr<engine::ProgramRunner> runner = nullptr,
                       std::optional<Desktop> desktop = std::nullopt);
  ~DesktopNotifications() override;

  std::string backendName() const override;
  int Initialize(bool isFirstStart) override;
  engine::Routine RequestPermissions(bool& granted) override;
  bool HasAuthorizedNotifications() const override;
  void DeleteAllNotifications() override;
  const std::vector<Scheduled>& scheduled() const override { return _scheduled; }
  void FinishPending() override;

  // Waits up to limit for the programs asked for so far; whether they all ran.
  bool WaitForLaunches(std::chrono::milliseconds limit);
  // Programs asked for and not yet run.
  std::size_t pendingLaunches() const { return _queue.pending(); }
  // The start of this save folder's unit names.
  const std::string& unitPrefix() const { return _unitPrefix; }

  Backend backend() const { return _backend; }
  // Seconds waited for the player's answer in the last request.
  float requestTime() const { return _requestTime; }

  // The small and the large icon ("icon_0", "icon_1") as files.
  static std::string IconFile(int index);
  // The user's service manager answers: its private socket is there and systemd-run is installed.
  static bool ServiceManagerRunning();

 protected:
  void ScheduleAt(std::int64_t fireUnixTime, const std::string& title, const std::string& message,
                  int reward) override;

 private:
  // What the queued jobs use; shared with them, as a job may outlive this object.
  struct Launches;

  // Logs what the finished jobs noted.
  void LogNotes();

  std::shared_ptr<Launches> _launches;
  std::optional<Desktop> _desktop;
  std::string _unitPrefix;
  engine::LaunchQueue _queue;
  Backend _backend = Backend::None;
  float _requestTime = 0;
  std::vector<Scheduled> _scheduled;
};

}  // namespace Notifications
