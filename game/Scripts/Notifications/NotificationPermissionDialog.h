#pragma once

#include "Scripts/Notifications/PermissionStatus.h"
#include "engine/core/Component.h"

namespace Notifications {

// The game's own question "Notify you when a chest is ready?", asked once on
// the first start in a window. The answer is stored and is the permission
// from then on; until it is given the request is pending.
class NotificationPermissionDialog : public engine::Component {
 public:
  static constexpr const char* kStoredName = "NotificationsPermission";

  const char* typeName() const override { return "NotificationPermissionDialog"; }

  // The card with the question and its two buttons, hidden while not asking.
  engine::GameObject* DialogPanel = nullptr;

  // The dialog of the current scene, if it has one.
  static inline NotificationPermissionDialog* instance = nullptr;

  // The stored answer, else pending while a dialog asks, else not requested.
  static PermissionStatus Status();
  // Shows the dialog unless the player has answered already.
  static PermissionStatus Request();

  // The dialog's buttons.
  void Allow() { Answer(true); }
  void Refuse() { Answer(false); }
  void Answer(bool allow);
  bool asking() const;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Notifications
