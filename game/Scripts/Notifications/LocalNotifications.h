#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Scripts/Notifications/INotifications.h"

namespace Notifications {

// The desktop build has no notification service: this one keeps what the game
// schedules in memory and writes it to the log, so the timing can be checked.
class LocalNotifications : public INotifications {
 public:
  struct Scheduled {
    std::string title;
    std::string body;
    std::int64_t fireUnixTime = 0;
  };

  // The desktop never asks for permission.
  bool authorized = true;

  int Initialize(bool isFirstStart) override;
  bool HasAuthorizedNotifications() const override { return authorized; }
  void CancelAll() override;
  void ScheduleNotification(const std::string& title, const std::string& body, std::int64_t fireUnixTime) override;

  const std::vector<Scheduled>& scheduled() const { return _scheduled; }

 private:
  std::vector<Scheduled> _scheduled;
};

}  // namespace Notifications
