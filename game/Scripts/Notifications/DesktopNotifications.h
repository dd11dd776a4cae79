#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Scripts/Notifications/INotifications.h"

namespace Notifications {

// Notifications on a desktop: shown by the desktop's notification service
// (app name "Mergekeep"), and put off until a chest's time by the user's
// service manager when one runs (a timer per notification), otherwise by a
// small detached process of the game's own binary whose pid is kept in the
// save folder. Permission is the player's answer to the game's own dialog.
// Without a session bus there is no service: one warning, and nothing is scheduled.
// In a browser page the browser shows them, while the page is open: its timer
// waits for the chest's moment, and the browser's own permission is needed too.
class DesktopNotifications : public INotifications {
 public:
  enum class Backend { None, Systemd, Helper, Page };

  static constexpr const char* kAppName = "Mergekeep";
  static constexpr const char* kPidFile = "notify-helper.pid";

  DesktopNotifications(std::filesystem::path saveFolder, std::filesystem::path binary);

  std::string backendName() const override;
  int Initialize(bool isFirstStart) override;
  engine::Routine RequestPermissions(bool& granted) override;
  bool HasAuthorizedNotifications() const override;
  void DeleteAllNotifications() override;
  const std::vector<Scheduled>& scheduled() const override { return _scheduled; }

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
  bool ScheduleWithServiceManager(std::int64_t fireUnixTime, const std::string& title, const std::string& message);
  bool ScheduleWithHelper(std::int64_t fireUnixTime, const std::string& title, const std::string& message);
  void StopHelpers();

  std::filesystem::path _saveFolder;
  std::filesystem::path _binary;
  Backend _backend = Backend::None;
  float _requestTime = 0;
  std::vector<Scheduled> _scheduled;
};

}  // namespace Notifications
