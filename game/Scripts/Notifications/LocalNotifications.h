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
  // The desktop never asks for permission.
  bool authorized = true;

  std::string backendName() const override { return "memory"; }
  int Initialize(bool isFirstStart) override;
  bool HasAuthorizedNotifications() const override { return authorized; }
  void CancelAll() override;
  void ScheduleNotification(const std::string& title, const std::string& body, std::int64_t fireUnixTime) override;

  const std::vector<Scheduled>& scheduled() const override { return _scheduled; }

 private:
  std::vector<Scheduled> _scheduled;
};

}  // namespace Notifications
