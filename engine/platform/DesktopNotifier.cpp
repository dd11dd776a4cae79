/*
 * Sends one desktop notification through libnotify, starting the library if needed and shutting it
 * down after the attempt, whether or not it was shown.
 */
#include "engine/platform/DesktopNotifier.h"

#include <libnotify/notify.h>

#include <unistd.h>

#include <cstdlib>

namespace engine {

bool DesktopNotifier::SessionBusAvailable() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // A variable that is set but empty counts as missing.
  if (address && *address) return true;
  // Without the variable, a bus may still wait at the standard place of the user's runtime folder.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  const std::string socket = std::string(runtime) + "/bus";
  // Tests only that the path exists, not that a bus answers there.
  return access(socket.c_str(), F_OK) == 0;
}

bool DesktopNotifier::Show(const std::string& appName, const std::string& title, const std::string& body,
                           const std::string& icon, const std::string& image, std::string& error) {
  if (!notify_is_initted() && !notify_init(appName.c_str())) {
    error = "the notification library could not start";
    return false;
  }
  NotifyNotification* n = notify_notification_new(title.c_str(), body.c_str(), icon.empty() ? nullptr : icon.c_str());
  if (!image.empty()) notify_notification_set_hint_string(n, "image-path", image.c_str());
  notify_notification_set_urgency(n, NOTIFY_URGENCY_NORMAL);
  // Stays null unless the call reports a failure; the error then belongs to this method, which
  // copies its message before freeing it.
  GError* failure = nullptr;
  const bool shown = notify_notification_show(n, &failure);
  if (!shown) error = failure && failure->message ? failure->message : "the notification service did not answer";
  if (failure) g_error_free(failure);
  // Drops the reference obtained from notify_notification_new, before the library is shut down.
  g_object_unref(G_OBJECT(n));
  notify_uninit();
  return shown;
}

}  // namespace engine
