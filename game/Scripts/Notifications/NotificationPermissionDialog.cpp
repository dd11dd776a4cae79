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

void NotificationPermissionDialog::OnDestroy() {
  if (instance == this) instance = nullptr;
}

PermissionStatus NotificationPermissionDialog::Status() {
  if (Store().HasKey(kStoredName)) {
    const int stored = Store().GetInt(kStoredName);
    return stored == static_cast<int>(PermissionStatus::Allowed) ? PermissionStatus::Allowed : PermissionStatus::Denied;
  }
  return instance && instance->asking() ? PermissionStatus::RequestPending : PermissionStatus::NotRequested;
}

PermissionStatus NotificationPermissionDialog::Request() {
  // Only a window asks: a headless run has nobody to answer.
  if (!Store().HasKey(kStoredName) && engine::RunInfo::windowed && instance && instance->DialogPanel) {
    instance->DialogPanel->SetActive(true);
  }
  return Status();
}

bool NotificationPermissionDialog::asking() const { return DialogPanel && DialogPanel->activeSelf(); }

void NotificationPermissionDialog::Answer(bool allow) {
  const PermissionStatus answer = allow ? PermissionStatus::Allowed : PermissionStatus::Denied;
  Store().SetInt(kStoredName, static_cast<int>(answer));
  Store().Save();
  engine::Debug::Log(std::string("Notifications permission: ") + ToString(answer));
  if (DialogPanel) DialogPanel->SetActive(false);
}

}  // namespace Notifications
