/*
 * Stands in for a real service by keeping scheduled notifications in a list and logging the calls,
 * with permission read from the authorized flag.
 */
#include "Scripts/Notifications/LocalNotifications.h"

#include "engine/core/Debug.h"

namespace Notifications {

int LocalNotifications::Initialize(bool isFirstStart) {
  // Nothing opens the game from a notification here.
  return 0;
}

// granted refers to the caller's variable, which must outlive the routine; the body itself awaits
// nothing.
engine::Routine LocalNotifications::RequestPermissions(bool& granted) {
  granted = authorized;
  engine::Debug::Log(std::string("RequestPermissions : ") + (authorized ? "Allowed" : "Denied"));
  co_return;
}

void LocalNotifications::DeleteAllNotifications() {
  engine::Debug::Log("DeleteAllNotifications inside");
  _scheduled.clear();
}

void LocalNotifications::ScheduleAt(std::int64_t fireUnixTime, const std::string& title, const std::string& message,
                                    int reward) {
  engine::Debug::Log("Notification scheduled: " + title + " at " + std::to_string(fireUnixTime));
  // Kept in call order, not sorted by fire time.
  _scheduled.push_back({title, message, fireUnixTime});
}

}  // namespace Notifications
