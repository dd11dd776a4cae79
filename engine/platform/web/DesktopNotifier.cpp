#include "engine/platform/DesktopNotifier.h"

namespace engine {

// A page has no desktop bus; its notifications are the browser's
// (BrowserNotifier), shown only while the page is open.
bool DesktopNotifier::SessionBusAvailable() { return false; }

bool DesktopNotifier::Show(const std::string&, const std::string&, const std::string&, const std::string&,
                           const std::string&, std::string& error) {
  error = "a browser page has no desktop notification service";
  return false;
}

}  // namespace engine
