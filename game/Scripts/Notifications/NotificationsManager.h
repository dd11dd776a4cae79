#pragma once

#include <memory>
#include <string>

#include "Scripts/Notifications/INotifications.h"
#include "Scripts/Utilities/TimeSpan.h"
#include "engine/core/Routine.h"

namespace Notifications {

// The game's front over the platform's notification service. The game
// manager awaits Initialize during its start-up; the chest timers schedule
// through it.
class NotificationsManager {
 public:
  // Sets the service up and cancels what the previous run left scheduled.
  static engine::Routine Initialize(bool isFirstStart);
  static void DeleteAllNotifications();
  // Nothing is scheduled (a warning says so) without the player's permission.
  // reward is what a notification that opens the game would hand it; the
  // local service cannot open the game and drops it.
  // At 11:00 local time, `days` days from today.
  static void ScheduleNotification(int days, const std::string& title, const std::string& message, int reward);
  // timeSpan from now.
  static void ScheduleNotification(Utilities::TimeSpan timeSpan, const std::string& title,
                                   const std::string& message, int reward);
  static std::unique_ptr<INotifications> CreateNotifications();

  // The service in use; null before Initialize.
  static INotifications* notifications() { return _notifications.get(); }

 private:
  static void Schedule(std::int64_t fireUnixTime, const std::string& title, const std::string& message);
  static inline std::unique_ptr<INotifications> _notifications;
};

}  // namespace Notifications
