#pragma once

#include <string>

namespace engine {

// Shows a notification through the desktop's notification service (the
// freedesktop service on the session D-Bus, through libnotify, which is
// loaded when the first notification is shown).
class DesktopNotifier {
 public:
  // A session bus is there to reach the service by.
  static bool SessionBusAvailable();
  // Shows it now; false (and why in error) when no service answers.
  // icon: a file or icon name for the small icon; image: a file for the large picture.
  static bool Show(const std::string& appName, const std::string& title, const std::string& body,
                   const std::string& icon, const std::string& image, std::string& error);
};

}  // namespace engine
