#include "engine/platform/DesktopNotifier.h"

#include <SDL.h>
#include <libnotify/notify.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {

namespace {

// libnotify, loaded when the first notification is shown: a run that shows
// none (headless, or a window whose chest timers never run out) does not load
// it, nor the GLib, GIO and image libraries behind it.
struct LibNotify {
  void* handle = nullptr;
  bool tried = false;
  gboolean (*isInitted)() = nullptr;
  gboolean (*init)(const char*) = nullptr;
  NotifyNotification* (*notificationNew)(const char*, const char*, const char*) = nullptr;
  void (*setHintString)(NotifyNotification*, const char*, const char*) = nullptr;
  void (*setUrgency)(NotifyNotification*, NotifyUrgency) = nullptr;
  gboolean (*show)(NotifyNotification*, GError**) = nullptr;
  void (*uninit)() = nullptr;
  void (*errorFree)(GError*) = nullptr;    // GLib's, found through libnotify
  void (*objectUnref)(gpointer) = nullptr;  // GObject's, likewise

  template <typename F>
  bool Find(F& function, const char* name) {
    function = reinterpret_cast<F>(SDL_LoadFunction(handle, name));
    return function != nullptr;
  }
  // False (and why in error) when the library or one of its functions is missing.
  bool Load(std::string& error) {
    if (!tried) {
      tried = true;
      handle = SDL_LoadObject("libnotify.so.4");
      if (handle && !(Find(isInitted, "notify_is_initted") && Find(init, "notify_init") &&
                      Find(notificationNew, "notify_notification_new") &&
                      Find(setHintString, "notify_notification_set_hint_string") &&
                      Find(setUrgency, "notify_notification_set_urgency") &&
                      Find(show, "notify_notification_show") && Find(uninit, "notify_uninit") &&
                      Find(errorFree, "g_error_free") && Find(objectUnref, "g_object_unref"))) {
        SDL_UnloadObject(handle);
        handle = nullptr;
      }
    }
    if (!handle) error = "the notification library (libnotify.so.4) could not be loaded";
    return handle != nullptr;
  }
};

LibNotify& Library() {
  static LibNotify library;
  return library;
}

}  // namespace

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
  LibNotify& lib = Library();
  if (!lib.Load(error)) return false;
  if (!lib.isInitted() && !lib.init(appName.c_str())) {
    error = "the notification library could not start";
    return false;
  }
  NotifyNotification* n = lib.notificationNew(title.c_str(), body.c_str(), icon.empty() ? nullptr : icon.c_str());
  if (!image.empty()) lib.setHintString(n, "image-path", image.c_str());
  lib.setUrgency(n, NOTIFY_URGENCY_NORMAL);
  GError* failure = nullptr;
  const bool shown = lib.show(n, &failure);
  if (!shown) error = failure && failure->message ? failure->message : "the notification service did not answer";
  if (failure) lib.errorFree(failure);
  lib.objectUnref(n);
  lib.uninit();
  return shown;
}

}  // namespace engine
