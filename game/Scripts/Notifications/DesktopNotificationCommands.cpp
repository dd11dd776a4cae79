/*
 * Builds the command lines for scheduling and cancelling notifications but starts nothing itself.
 * The direct helper form carries the texts as they are, while the timer form passes them through
 * ToHex, which FromHex reverses.
 */
#include "Scripts/Notifications/DesktopNotificationCommands.h"

namespace Notifications {

namespace {
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Marks a character that is no hex digit; FromHex tests for it.
  return -1;
}
}  // namespace

std::vector<std::string> DesktopNotificationCommands::Helper(const std::string& binary, std::int64_t fireUnixTime,
                                                             const std::string& title, const std::string& body) {
  return {binary, "--notify-at", std::to_string(fireUnixTime), "--title", title, "--body", body};
}

std::vector<std::string> DesktopNotificationCommands::SystemdRun(const std::string& unit, std::int64_t delaySeconds,
                                                                 const std::string& binary, std::int64_t fireUnixTime,
                                                                 const std::string& title, const std::string& body) {
  // A delay below one second is raised to 1, so a moment already 20 seconds past still fires.
  // "--collect" unloads the unit even after a failure, which frees its name, and "--" keeps
  // systemd-run from reading the binary's options as its own.
  return {"systemd-run",
          "--user",
          "--quiet",
          "--collect",
          "--unit=" + unit,
          "--description=Mergekeep chest notification",
          "--on-active=" + std::to_string(delaySeconds < 1 ? 1 : delaySeconds),
          "--timer-property=AccuracySec=1s",
          "--",
          binary,
          "--notify-at",
          std::to_string(fireUnixTime),
          "--title-hex",
          ToHex(title),
          "--body-hex",
          ToHex(body)};
}

std::vector<std::string> DesktopNotificationCommands::SystemdStop(const std::string& unitPattern) {
  return {"systemctl", "--user", "--quiet", "stop", unitPattern + ".timer", unitPattern + ".service"};
}

std::string DesktopNotificationCommands::UnitName(int index) { return "mergekeep-chest-" + std::to_string(index); }

std::string DesktopNotificationCommands::ToHex(const std::string& text) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() * 2);
  // The bytes must be unsigned: a UTF-8 byte such as 0xC3 would be negative as a signed char and
  // index outside the digits. Here it gives "c3".
  for (unsigned char c : text) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

bool DesktopNotificationCommands::FromHex(const std::string& hex, std::string& text) {
  if (hex.size() % 2 != 0) return false;
  std::string out;
  out.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexValue(hex[i]), lo = HexValue(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    // For "4a" this is 4 * 16 + 10 = 74, the letter J.
    out.push_back(static_cast<char>(hi * 16 + lo));
  }
  // Assigned only after the whole input has decoded, so a failure leaves the caller's text
  // untouched.
  text = std::move(out);
  return true;
}

}  // namespace Notifications
