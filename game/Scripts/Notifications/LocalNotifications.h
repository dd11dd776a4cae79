#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Scripts/Notifications/INotifications.h"

namespace Notifications {

// The service of a run without a desktop (headless runs and tests): it keeps
// what the game schedules in memory and writes it to the log, so the timing
// can be checked, and never asks for permission.
class LocalNotifications : public INotifications {
 public:
  bool authorized = true;

  std::string backendName() const override { return "memory"; }
  int Initialize(bool isFirstStart) override;
  engine::Routine RequestPermissions(bool& granted) override;
  bool HasAuthorizedNotifications() const override { return authorized; }
  void DeleteAllNotifications() override;
  const std::vector<Scheduled>& scheduled() const override { return _scheduled; }

 protected:
  void ScheduleAt(std::int64_t fireUnixTime, const std::string& title, const std::string& message,
                  int reward) override;

 private:
  std::vector<Scheduled> _scheduled;
};

}  // namespace Notifications
