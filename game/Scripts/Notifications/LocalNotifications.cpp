#include "Scripts/Notifications/LocalNotifications.h"

#include "engine/core/Debug.h"

namespace Notifications {

int LocalNotifications::Initialize(bool isFirstStart) {
  // Nothing opens the game from a notification here.
  return 0;
}

void LocalNotifications::CancelAll() {
  engine::Debug::Log("DeleteAllNotifications inside");
  _scheduled.clear();
}

void LocalNotifications::ScheduleNotification(const std::string& title, const std::string& body,
                                              std::int64_t fireUnixTime) {
  engine::Debug::Log("Notification scheduled: " + title + " at " + std::to_string(fireUnixTime));
  _scheduled.push_back({title, body, fireUnixTime});
}

}  // namespace Notifications
