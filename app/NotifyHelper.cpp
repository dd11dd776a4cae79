/*
 * Waits until a given wall-clock time and then shows one desktop notification. Both texts are
 * decoded before the wait, so a bad option ends the process at once with the usage code and not
 * hours later.
 */
#include "app/NotifyHelper.h"

#include <unistd.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "Scripts/Notifications/DesktopNotificationCommands.h"
#include "Scripts/Notifications/DesktopNotifications.h"
#include "app/AppPaths.h"
#include "app/ExitCode.h"
#include "engine/core/Time.h"
#include "engine/platform/DesktopNotifier.h"
#include "engine/platform/Resources.h"

namespace app {

namespace {
using Notifications::DesktopNotificationCommands;
using Notifications::DesktopNotifications;

// A non-empty hex form wins over the plain text; what names the option in the message.
bool Text(const std::string& plain, const std::string& hex, const char* what, std::string& out, std::ostream& err) {
  if (hex.empty()) {
    out = plain;
    return true;
  }
  if (DesktopNotificationCommands::FromHex(hex, out)) return true;
  err << "mergekeep: option --" << what << "-hex: not a hex text\n";
  return false;
}
}  // namespace

int NotifyHelper::Run(const AppOptions& options, std::ostream& err) {
  std::string title, body;
  if (!Text(options.notifyTitle, options.notifyTitleHex, "title", title, err) ||
      !Text(options.notifyBody, options.notifyBodyHex, "body", body, err)) {
    return kExitUsage;
  }
  AppPaths::UseInstalledResources();

  for (;;) {
    // options.notifyAt must hold a time here. One that has already passed shows the notification
    // at once.
    const std::int64_t left = *options.notifyAt - engine::Time::UnixNow();
    if (left <= 0) break;
    // With 12 seconds left this sleeps 5, 5 and 2, reading the clock anew each time.
    sleep(static_cast<unsigned>(std::min<std::int64_t>(left, 5)));
  }
  std::string error;
  if (!engine::DesktopNotifier::Show(DesktopNotifications::kAppName, title, body, DesktopNotifications::IconFile(0),
                                     DesktopNotifications::IconFile(1), error)) {
    err << "mergekeep: the notification could not be shown: " << error << '\n';
    return 1;
  }
  return kExitOk;
}

}  // namespace app
