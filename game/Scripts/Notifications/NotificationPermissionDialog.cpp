#include "Scripts/Notifications/NotificationPermissionDialog.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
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
  // Answered meanwhile: there is nothing left to ask.
  if (Store().HasKey(kStoredName)) {
    _requested = false;
    DialogPanel->SetActive(false);
    return;
  }
  const bool free = !mayAsk || mayAsk();
  if (DialogPanel->activeSelf() != free) DialogPanel->SetActive(free);
}

void NotificationPermissionDialog::Answer(bool allow) {
  const PermissionStatus answer = allow ? PermissionStatus::Allowed : PermissionStatus::Denied;
  Store().SetInt(kStoredName, static_cast<int>(answer));
  Store().Save();
  engine::Debug::Log(std::string("Notifications permission: ") + ToString(answer));
  _requested = false;
  if (DialogPanel) DialogPanel->SetActive(false);
}

}  // namespace Notifications
