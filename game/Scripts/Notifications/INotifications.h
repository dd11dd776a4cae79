#pragma once

#include <cstdint>
#include <string>

namespace Notifications {

// A platform's local notification service, as NotificationsManager uses it.
class INotifications {
 public:
  virtual ~INotifications() = default;

  // Sets the service up (channels on the first start); the number carried by
  // the notification that opened the game, 0 if none.
  virtual int Initialize(bool isFirstStart) = 0;
  // The player lets the game post notifications.
  virtual bool HasAuthorizedNotifications() const = 0;
  // Cancels every scheduled and shown notification of the game.
  virtual void CancelAll() = 0;
  // fireUnixTime: the moment to show it, in Unix seconds.
  virtual void ScheduleNotification(const std::string& title, const std::string& body, std::int64_t fireUnixTime) = 0;
};

}  // namespace Notifications
