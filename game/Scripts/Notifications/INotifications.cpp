/*
 * Turns a day count or a delay into an absolute Unix time and passes it to the virtual ScheduleAt,
 * where the concrete service takes over.
 */
#include "Scripts/Notifications/INotifications.h"

#include <cmath>

#include "engine/core/Time.h"

namespace Notifications {

namespace {
constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
constexpr std::int64_t kMorningHour = 11;

// Rounds down where C++ division truncates toward zero: FloorDiv(-1, 86400) is -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

void INotifications::ScheduleNotification(int days, const std::string& title, const std::string& message, int reward) {
  const std::int64_t offset = engine::Time::LocalOffsetSeconds();
  const std::int64_t localNow = engine::Time::UnixNow() + offset;
  const std::int64_t localMidnight = FloorDiv(localNow, kSecondsPerDay) * kSecondsPerDay;
  // With offset 3600, UnixNow 90000 and days 1: localNow 93600, midnight 86400, local fire 212400,
  // passed on as 208800.
  const std::int64_t localFire = localMidnight + days * kSecondsPerDay + kMorningHour * 3600;
  ScheduleAt(localFire - offset, title, message, reward);
}

void INotifications::ScheduleNotification(Utilities::TimeSpan timeSpan, const std::string& title,
                                          const std::string& message, int reward) {
  ScheduleAt(engine::Time::UnixNow() + std::llround(timeSpan.totalSeconds()), title, message, reward);
}

}  // namespace Notifications
