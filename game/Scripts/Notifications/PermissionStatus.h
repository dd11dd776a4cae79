#pragma once

namespace Notifications {

// Where the player's permission to post notifications stands.
enum class PermissionStatus {
  NotRequested = 0,
  Allowed = 1,
  Denied = 2,
  DeniedAndDontAskAgain = 3,
  RequestPending = 4,
  NotificationsBlockedForThisApp = 5,
};

const char* ToString(PermissionStatus status);

}  // namespace Notifications
