#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Notifications {

// The commands that put a chest notification off until its time, as
// argument vectors: started without a shell, every text stays one argument
// whatever quotes, semicolons or "$(...)" it holds.
class DesktopNotificationCommands {
 public:
  // Closer than this to its moment, a timer counts seconds from now instead
  // of waiting for a clock time the manager could already find past.
  static constexpr std::int64_t kCalendarLeadSeconds = 2;

  // The game's own binary waiting for the moment, then showing the notification.
  static std::vector<std::string> Helper(const std::string& binary, std::int64_t fireUnixTime,
                                         const std::string& title, const std::string& body);
  // The same wait handed to the user's service manager as a timer that goes
  // off at the wall-clock moment, so a computer that slept meanwhile still
  // announces on time, or as soon as it wakes when the moment passed in its
  // sleep. The manager expands "$" and "%" in the command it runs, so the
  // texts travel hex-encoded there and the binary decodes them.
  static std::vector<std::string> SystemdRun(const std::string& unit, std::int64_t fireUnixTime,
                                             std::int64_t nowUnixTime, const std::string& binary,
                                             const std::string& title, const std::string& body);
  // Whether the manager would run that binary path as it is (nothing in it it would expand).
  static bool ServiceManagerTakesPath(const std::string& binary);
  // Cancels the timers (and any service they started) named by the pattern.
  static std::vector<std::string> SystemdStop(const std::string& unitPattern);

  // "YYYY-MM-DD HH:MM:SS UTC", the moment as the manager's calendar reads it.
  static std::string CalendarMoment(std::int64_t unixTime);
  // The start of every unit name of one save folder: "mergekeep-chest-" and
  // a short hash of the folder's real path, so two save folders never touch
  // each other's timers.
  static std::string UnitPrefix(const std::filesystem::path& saveFolder);
  // The index-th notification of that folder.
  static std::string UnitName(const std::string& prefix, int index);
  // Every unit of that folder.
  static std::string UnitPattern(const std::string& prefix);

  static std::string ToHex(const std::string& text);
  // False for an odd length or a character that is no hex digit.
  static bool FromHex(const std::string& hex, std::string& text);
};

}  // namespace Notifications
