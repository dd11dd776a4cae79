/*
 * Builds the argument lists that start a waiting helper, set a systemd timer or stop timers, and
 * the names and encodings those lists rely on. Nothing is run here: each method turns its
 * arguments into strings. SystemdRun draws on CalendarMoment and ToHex, while UnitName and
 * UnitPattern both extend the text from UnitPrefix, so what one names the other matches.
 */
#include "Scripts/Notifications/DesktopNotificationCommands.h"

#include <ctime>

namespace Notifications {

namespace {
// -1 marks a character that is no hex digit, which FromHex tests before combining two digits.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::vector<std::string> DesktopNotificationCommands::Helper(const std::string& binary, std::int64_t fireUnixTime,
                                                             const std::string& title, const std::string& body) {
  return {binary, "--notify-at", std::to_string(fireUnixTime), "--title", title, "--body", body};
}

std::vector<std::string> DesktopNotificationCommands::SystemdRun(const std::string& unit, std::int64_t fireUnixTime,
                                                                 std::int64_t nowUnixTime, const std::string& binary,
                                                                 const std::string& title, const std::string& body) {
  // With now at 1000, a moment of 1002 leaves 2 and uses the calendar, 1001 leaves 1 and gives
  // "--on-active=1", and 990 leaves -10, raised to 1 so a late notification still fires.
  const std::int64_t left = fireUnixTime - nowUnixTime;
  const std::string when = left >= kCalendarLeadSeconds ? "--on-calendar=" + CalendarMoment(fireUnixTime)
                                                        : "--on-active=" + std::to_string(left < 1 ? 1 : left);
  // "--collect" lets a failed unit be unloaded too, which frees its name for reuse. "--" ends
  // systemd-run's own options, so "--notify-at" and the rest reach the binary.
  return {"systemd-run",
          "--user",
          "--quiet",
          "--collect",
          "--unit=" + unit,
          "--description=Mergekeep chest notification",
          when,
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

bool DesktopNotificationCommands::ServiceManagerTakesPath(const std::string& binary) {
  if (binary.empty()) return false;
  // Read as unsigned, the bytes of UTF-8 letters are above 0x7f and pass; as signed chars they
  // would be negative and fail the control character test.
  for (unsigned char c : binary) {
    if (c == '$' || c == '%' || c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

std::vector<std::string> DesktopNotificationCommands::SystemdStop(const std::string& unitPattern) {
  // The timer and the service it starts are separate units, so both are named.
  return {"systemctl", "--user", "--quiet", "stop", unitPattern + ".timer", unitPattern + ".service"};
}

std::string DesktopNotificationCommands::CalendarMoment(std::int64_t unixTime) {
  const std::time_t t = static_cast<std::time_t>(unixTime);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return text;
}

std::string DesktopNotificationCommands::UnitPrefix(const std::filesystem::path& saveFolder) {
  std::error_code ec;
  // weakly_canonical also accepts a folder that does not exist yet; on an error the plainer forms
  // of the path stand in.
  std::filesystem::path real = std::filesystem::weakly_canonical(saveFolder, ec);
  if (ec) real = std::filesystem::absolute(saveFolder, ec);
  if (ec) real = saveFolder;
  // FNV-1a: the same folder gives the same name in every run and every build.
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : real.string()) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  static const char* digits = "0123456789abcdef";
  std::string key;
  // Shifts 44 down to 0 in steps of 4 give 12 digits, the low 48 bits of the hash.
  for (int shift = 44; shift >= 0; shift -= 4) key.push_back(digits[(hash >> shift) & 15]);
  return "mergekeep-chest-" + key;
}

std::string DesktopNotificationCommands::UnitName(const std::string& prefix, int index) {
  return prefix + "-" + std::to_string(index);
}

std::string DesktopNotificationCommands::UnitPattern(const std::string& prefix) { return prefix + "-*"; }

std::string DesktopNotificationCommands::ToHex(const std::string& text) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() * 2);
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
  // "4a" gives 4 * 16 + 10 = 74, the letter J. The caller's text is replaced only after every pair
  // has been read, so a failure leaves it unchanged.
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexValue(hex[i]), lo = HexValue(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out.push_back(static_cast<char>(hi * 16 + lo));
  }
  text = std::move(out);
  return true;
}

}  // namespace Notifications
