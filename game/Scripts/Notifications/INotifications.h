#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Scripts/Utilities/TimeSpan.h"
#include "engine/core/Routine.h"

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

  // Sets the service up (channels on the first start); the number carried by
  // the notification that opened the game, 0 if none.
  virtual int Initialize(bool isFirstStart) = 0;
  // Asks the player for permission; granted holds the answer when the routine ends.
  virtual engine::Routine RequestPermissions(bool& granted) = 0;
  virtual bool HasAuthorizedNotifications() const = 0;
  // Cancels every scheduled and shown notification of the game.
  virtual void DeleteAllNotifications() = 0;
  // At 11:00 local time, `days` days from today.
  virtual void ScheduleNotification(int days, const std::string& title, const std::string& message, int reward);
  // timeSpan from now.
  virtual void ScheduleNotification(Utilities::TimeSpan timeSpan, const std::string& title,
                                    const std::string& message, int reward);

  // Which delivery the service uses, for the state dump and the log.
  virtual std::string backendName() const = 0;
  // What this run has scheduled and not cancelled, in order.
  virtual const std::vector<Scheduled>& scheduled() const = 0;
  // The game is about to end: waits a short while for scheduling still under way.
  virtual void FinishPending() {}

 protected:
  // Both forms end here with the moment to show it, in Unix seconds.
  virtual void ScheduleAt(std::int64_t fireUnixTime, const std::string& title, const std::string& message,
                          int reward) = 0;
};

}  // namespace Notifications
