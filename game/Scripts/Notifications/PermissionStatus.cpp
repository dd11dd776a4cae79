/*
 * Maps each permission status to a string literal, which the caller must not free.
 */
#include "Scripts/Notifications/PermissionStatus.h"

namespace Notifications {

const char* ToString(PermissionStatus status) {
  switch (status) {
    case PermissionStatus::NotRequested: return "NotRequested";
    case PermissionStatus::Allowed: return "Allowed";
    case PermissionStatus::Denied: return "Denied";
    case PermissionStatus::DeniedAndDontAskAgain: return "DeniedAndDontAskAgain";
    case PermissionStatus::RequestPending: return "RequestPending";
    case PermissionStatus::NotificationsBlockedForThisApp: return "NotificationsBlockedForThisApp";
  }
  // Reached when an integer outside the enumerators was cast to PermissionStatus.
  return "NotRequested";
}

}  // namespace Notifications
