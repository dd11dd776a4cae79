#pragma once

#include <functional>
#include <optional>

#include "Scripts/Notifications/PermissionStatus.h"
#include "engine/core/Component.h"

namespace Notifications {

// The game's own question "Notify you when a chest is ready?", asked once on
// the first start in a window. The answer is stored and is the permission
// from then on (the settings popup's switch changes it); until it is given
// the request is pending. A request made while the player is busy (the
// tutorial, a battle, a popup) waits, pending, until mayAsk says the screen is
// free; then the question opens as a popup of its own and stays, taking every
// tap, until it is answered. A question left unanswered when the game closed
// is asked again at the next start. The answer is the device's, not progress:
// a reset of the progress keeps it.
class NotificationPermissionDialog : public engine::Component {
 public:
  static constexpr const char* kStoredName = "NotificationsPermission";
  // What a page's notifications can do, said with the question and the switch:
  // the browser shows them only while the page is open.
  static constexpr const char* kPageNote = "Shown while this page is open in your browser, not once it is closed.";

  const char* typeName() const override { return "NotificationPermissionDialog"; }

  // The card with the question and its two buttons, hidden while not asking.
  engine::GameObject* DialogPanel = nullptr;
  // Whether the question may open now; unset, it opens at once.
  std::function<bool()> mayAsk;
  // Opens the question through the menu's popups (the queue of popups waiting
  // their turn); unset, it opens at once.
  std::function<void(std::function<void()> open)> openWhenFree;

  // The dialog of the current scene, if it has one.
  static inline NotificationPermissionDialog* instance = nullptr;

  // The stored answer, else pending while a dialog asks, else not requested.
  static PermissionStatus Status();
  // Shows the dialog unless the player has answered already.
  static PermissionStatus Request();
  // The answer, from the settings switch as from the question's buttons. In a
  // browser page a yes asks the browser's permission too (in the tap that
  // said it, as browsers want); when the browser refuses, the answer becomes
  // no, and refused (if set) is called.
  static void SetAnswer(bool allow, std::function<void()> refused = {});
  // The stored answer as it is kept, if one was given (for a reset that
  // deletes everything else), and putting it back.
  static std::optional<int> StoredAnswer();
  static void RestoreAnswer(std::optional<int> answer);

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
  void Open();

  bool _requested = false;
};

}  // namespace Notifications
