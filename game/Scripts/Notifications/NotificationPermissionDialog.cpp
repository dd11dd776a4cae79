#include "Scripts/Notifications/NotificationPermissionDialog.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/platform/BrowserNotifier.h"
#include "engine/platform/RunInfo.h"
#include "engine/platform/StoredSettings.h"

namespace Notifications {

namespace {
engine::StoredSettings& Store() { return engine::StoredSettings::instance(); }
}  // namespace

void NotificationPermissionDialog::Awake() { instance = this; }

// A player who closed the game before the question could be answered (it
// waits for the end of the tutorial) is asked at a later start instead.
void NotificationPermissionDialog::Start() {
  if (engine::RunInfo::windowed && !Store().HasKey(kStoredName)) _requested = true;
}

void NotificationPermissionDialog::OnDestroy() {
  if (instance == this) instance = nullptr;
}

PermissionStatus NotificationPermissionDialog::Status() {
  if (Store().HasKey(kStoredName)) {
    const int stored = Store().GetInt(kStoredName);
    return stored == static_cast<int>(PermissionStatus::Allowed) ? PermissionStatus::Allowed : PermissionStatus::Denied;
  }
  return instance && instance->pending() ? PermissionStatus::RequestPending : PermissionStatus::NotRequested;
}

PermissionStatus NotificationPermissionDialog::Request() {
  // Only a window asks: a headless run has nobody to answer.
  if (!Store().HasKey(kStoredName) && engine::RunInfo::windowed && instance && instance->DialogPanel) {
    instance->_requested = true;
    instance->ShowIfFree();
  }
  return Status();
}

bool NotificationPermissionDialog::asking() const { return DialogPanel && DialogPanel->activeSelf(); }

// Every frame while a request waits: the card comes up once the screen is free,
// and goes away again if something takes the screen before it is answered.
void NotificationPermissionDialog::Update() {
  if (_requested) ShowIfFree();
}

void NotificationPermissionDialog::ShowIfFree() {
  if (!DialogPanel) return;
  // Answered meanwhile (in the settings, say): there is nothing left to ask.
  if (Store().HasKey(kStoredName)) {
    _requested = false;
    DialogPanel->SetActive(false);
    return;
  }
  // Once open, the question stays until it is answered.
  if (DialogPanel->activeSelf() || (mayAsk && !mayAsk())) return;
  if (!openWhenFree) {
    Open();
    return;
  }
  openWhenFree([self = engine::Handle<NotificationPermissionDialog>(this)] {
    if (NotificationPermissionDialog* dialog = self.get()) dialog->Open();
  });
}

// The popups' turn has come: the screen may have been taken again meanwhile.
void NotificationPermissionDialog::Open() {
  if (!DialogPanel || !_requested || Store().HasKey(kStoredName) || (mayAsk && !mayAsk())) return;
  DialogPanel->SetActive(true);
}

void NotificationPermissionDialog::Answer(bool allow) { SetAnswer(allow); }

void NotificationPermissionDialog::SetAnswer(bool allow, std::function<void()> refused) {
  const PermissionStatus answer = allow ? PermissionStatus::Allowed : PermissionStatus::Denied;
  Store().SetInt(kStoredName, static_cast<int>(answer));
  Store().Save();
  engine::Debug::Log(std::string("Notifications permission: ") + ToString(answer));
  if (instance) {
    instance->_requested = false;
    if (instance->DialogPanel) instance->DialogPanel->SetActive(false);
  }
  if (!allow || !engine::BrowserNotifier::InPage()) return;
  engine::BrowserNotifier::RequestPermission([refused = std::move(refused)](bool granted) {
    engine::Debug::Log(std::string("Notifications: the browser ") + (granted ? "allows" : "does not allow") +
                       " them");
    // A later no of the player's (the switch, meanwhile) stays as it is.
    if (granted || Status() != PermissionStatus::Allowed) return;
    Store().SetInt(kStoredName, static_cast<int>(PermissionStatus::Denied));
    Store().Save();
    if (refused) refused();
  });
}

std::optional<int> NotificationPermissionDialog::StoredAnswer() {
  if (!Store().HasKey(kStoredName)) return std::nullopt;
  return Store().GetInt(kStoredName);
}

void NotificationPermissionDialog::RestoreAnswer(std::optional<int> answer) {
  if (answer) Store().SetInt(kStoredName, *answer);
}

}  // namespace Notifications
