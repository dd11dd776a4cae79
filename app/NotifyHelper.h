#pragma once

#include <iosfwd>

#include "app/AppOptions.h"

namespace app {

// mergekeep --notify-at: the small process the game leaves behind for a
// running chest. Sleeps until the moment (checking the clock again every few
// seconds, so a changed clock or a suspend is caught up), shows the
// notification through the desktop's service and exits.
class NotifyHelper {
 public:
  // 0 once shown, 1 when no service answered, 2 for unreadable texts.
  static int Run(const AppOptions& options, std::ostream& err);
};

}  // namespace app
