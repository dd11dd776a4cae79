#include "engine/platform/BrowserNotifier.h"

namespace engine {

// Not a browser page: a desktop's notifications are DesktopNotifier's.
bool BrowserNotifier::InPage() { return false; }
bool BrowserNotifier::Available() { return false; }
void BrowserNotifier::RequestPermission(std::function<void(bool)> answered) {
  if (answered) answered(false);
}
bool BrowserNotifier::Permitted() { return false; }
void BrowserNotifier::ShowAfter(double, const std::string&, const std::string&) {}
void BrowserNotifier::CancelAll() {}
int BrowserNotifier::waiting() { return 0; }

}  // namespace engine
