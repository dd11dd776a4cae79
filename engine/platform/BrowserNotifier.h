#pragma once

#include <functional>
#include <string>

namespace engine {

// The notifications of a browser page: the browser shows them, and only while
// the page is open, for a timer of the page waits for their moment (a closed
// page has no timers, and a page has no other way to be woken). Outside a
// browser there is no page: InPage() and Available() are false, a permission
// request is answered no at once, and the rest does nothing.
class BrowserNotifier {
 public:
  // The game runs in a browser page.
  static bool InPage();
  // In a page whose browser can show notifications.
  static bool Available();
  // Asks the browser for its permission; answered(granted) follows once the
  // browser has the answer (at once when it was given before). Browsers ask
  // only within a moment of a tap: call it while handling the tap that said yes.
  static void RequestPermission(std::function<void(bool granted)> answered);
  // The browser lets this page show notifications.
  static bool Permitted();
  // A notification in seconds from now, shown then if the page is hidden
  // (the player is elsewhere); a page in view shows the news itself.
  static void ShowAfter(double seconds, const std::string& title, const std::string& body);
  // Cancels those waiting and closes those shown.
  static void CancelAll();
  // Waiting to be shown (tests).
  static int waiting();
};

}  // namespace engine
