#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Scripts/Notifications/INotifications.h"
#include "Scripts/Utilities/TimeSpan.h"
#include "engine/core/Routine.h"

namespace Notifications {

// The game's front over the platform's notification service. The game
// manager awaits Initialize during its start-up; the chest timers schedule
// through it when the game quits, when its window loses focus and after a reset.
class NotificationsManager {
 public:
  // Sets the service up, asks for permission on the first start, cancels
  // what the previous run left scheduled and arranges the scheduling at quit.
  static engine::Routine Initialize(bool isFirstStart);
  static void DeleteAllNotifications();
  // Nothing is scheduled (a warning says so) without the player's permission.
  // reward is what a notification that opens the game would hand it.
  // At 11:00 local time, `days` days from today.
  static void ScheduleNotification(int days, const std::string& title, const std::string& message, int reward);
  // timeSpan from now.
  static void ScheduleNotification(Utilities::TimeSpan timeSpan, const std::string& title,
                                   const std::string& message, int reward);
  // The desktop's service in the game, the in-memory one in unit tests.
  static std::unique_ptr<INotifications> CreateNotifications();

  // Stands in for CreateNotifications' choice when set (tests drive the
  // desktop's service with programs of their own through it).
  static inline std::function<std::unique_ptr<INotifications>()> factory;

  // The service in use; null before Initialize.
  static INotifications* notifications() { return _notifications.get(); }
  // What the last Initialize returned.
  static int lastReward() { return _lastReward; }

 private:
  static bool Authorized();
  static void ListenToTheApp();
  static inline std::unique_ptr<INotifications> _notifications;
  static inline int _lastReward = 0;
  static inline std::uint64_t _quitToken = 0;
  static inline std::uint64_t _pauseToken = 0;
};

}  // namespace Notifications
