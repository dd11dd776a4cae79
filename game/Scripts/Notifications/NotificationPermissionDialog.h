#pragma once

#include <functional>

#include "Scripts/Notifications/PermissionStatus.h"
#include "engine/core/Component.h"

namespace Notifications {

// The game's own question "Notify you when a chest is ready?", asked once on
// the first start in a window. The answer is stored and is the permission
// from then on; until it is given the request is pending. A request made
// while the player is busy (the tutorial, a battle, a popup) waits, pending,
// until mayAsk says the screen is free, and the card shows then; a question
// left unanswered when the game closed is asked again at the next start.
class NotificationPermissionDialog : public engine::Component {
 public:
  static constexpr const char* kStoredName = "NotificationsPermission";

  const char* typeName() const override { return "NotificationPermissionDialog"; }

  // The card with the question and its two buttons, hidden while not asking.
  engine::GameObject* DialogPanel = nullptr;
  // Whether the card may show now; unset, it shows at once.
  std::function<bool()> mayAsk;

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
  // Requested and not answered yet, whether or not the card shows.
  bool pending() const { return _requested; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowIfFree();

  bool _requested = false;
};

}  // namespace Notifications
