#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Notifications {

// The commands that put a chest notification off until its time, as
// argument vectors: started without a shell, every text stays one argument
// whatever quotes, semicolons or "$(...)" it holds.
class DesktopNotificationCommands {
 public:
  // The game's own binary waiting for the moment, then showing the notification.
  static std::vector<std::string> Helper(const std::string& binary, std::int64_t fireUnixTime,
                                         const std::string& title, const std::string& body);
  // The same wait handed to the user's service manager as a timer. The
  // manager expands "$" and "%" in the command it runs, so the texts travel
  // hex-encoded there and the binary decodes them.
  static std::vector<std::string> SystemdRun(const std::string& unit, std::int64_t delaySeconds,
                                             const std::string& binary, std::int64_t fireUnixTime,
                                             const std::string& title, const std::string& body);
  // Cancels the timers (and any service they started) named by the pattern.
  static std::vector<std::string> SystemdStop(const std::string& unitPattern);

  static std::string UnitName(int index);
  static std::string ToHex(const std::string& text);
  // False for an odd length or a character that is no hex digit.
  static bool FromHex(const std::string& hex, std::string& text);
};

}  // namespace Notifications
