#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Notifications {

// A platform's local notification service, as NotificationsManager uses it.
class INotifications {
 public:
  // A notification waiting to be shown, as this run scheduled it.
  struct Scheduled {
    std::string title;
    std::string body;
    std::int64_t fireUnixTime = 0;
  };

  virtual ~INotifications() = default;

  // Which delivery the service uses, for the state dump and the log.
  virtual std::string backendName() const = 0;
  // What this run has scheduled and not cancelled, in order.
  virtual const std::vector<Scheduled>& scheduled() const = 0;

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
