#include "Scripts/Notifications/NotificationsManager.h"

#include <cmath>

#include "Scripts/Notifications/LocalNotifications.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace Notifications {

namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
constexpr std::int64_t kMorningHour = 11;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

engine::Routine NotificationsManager::Initialize(bool isFirstStart) {
  _notifications = CreateNotifications();
  _notifications->Initialize(isFirstStart);
  // Whatever the previous run scheduled is stale: the chest timers schedule again when the game quits.
  DeleteAllNotifications();
  engine::Debug::Log(std::string("Notifications authorized: ") +
                     (_notifications->HasAuthorizedNotifications() ? "True" : "False"));
  co_return;
}

void NotificationsManager::DeleteAllNotifications() {
  if (_notifications) _notifications->CancelAll();
}

void NotificationsManager::ScheduleNotification(int days, const std::string& title, const std::string& message,
                                                int reward) {
  const std::int64_t offset = engine::Time::LocalOffsetSeconds();
  const std::int64_t localNow = engine::Time::UnixNow() + offset;
  const std::int64_t localMidnight = FloorDiv(localNow, kSecondsPerDay) * kSecondsPerDay;
  const std::int64_t localFire = localMidnight + days * kSecondsPerDay + kMorningHour * 3600;
  Schedule(localFire - offset, title, message);
}

void NotificationsManager::ScheduleNotification(Utilities::TimeSpan timeSpan, const std::string& title,
                                                const std::string& message, int reward) {
  Schedule(engine::Time::UnixNow() + std::llround(timeSpan.totalSeconds()), title, message);
}

std::unique_ptr<INotifications> NotificationsManager::CreateNotifications() {
  return std::make_unique<LocalNotifications>();
}

void NotificationsManager::Schedule(std::int64_t fireUnixTime, const std::string& title, const std::string& message) {
  engine::Debug::Log("ScheduleNotification : " + title);
  if (!_notifications || !_notifications->HasAuthorizedNotifications()) {
    engine::Debug::LogWarning("Notifications are not authorized.");
    return;
  }
  _notifications->ScheduleNotification(title, message, fireUnixTime);
}

}  // namespace Notifications
