#include "Scripts/Notifications/NotificationsManager.h"

#include <exception>

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/Notifications/DesktopNotifications.h"
#include "Scripts/Notifications/LocalNotifications.h"
#include "engine/core/Debug.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/RunInfo.h"

namespace Notifications {

namespace {
void RefreshChests() {
  if (auto* gm = GameManager::GameManagerController::instance) gm->RefreshChestsNotifications();
}
}  // namespace

engine::Routine NotificationsManager::Initialize(bool isFirstStart) {
  int reward = 0;
  _notifications = CreateNotifications();
  bool ok = true;
  try {
    reward = _notifications->Initialize(isFirstStart);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("An error occurred while initializing notifications: ") + e.what());
    ok = false;
  }
  if (ok) {
    if (isFirstStart) {
      // The answer is stored by the service; start-up does not need it.
      bool granted = false;
      co_await _notifications->RequestPermissions(granted);
    }
    // Whatever the previous run scheduled is stale: the chest timers schedule again when the game quits.
    DeleteAllNotifications();
    ListenToTheApp();
    engine::Debug::Log(std::string("Notifications authorized: ") +
                       (_notifications->HasAuthorizedNotifications() ? "True" : "False"));
  } else {
    engine::Debug::Log("Reward from previous notification: " + std::to_string(reward));
  }
  _lastReward = reward;
}

// Quitting, and losing the focus too: a game killed while in the background
// never reaches its quit, and its chest must still be announced. Back in the
// foreground the game owns the chests again until it next leaves.
void NotificationsManager::ListenToTheApp() {
  engine::AppEvents::onQuit.Unsubscribe(_quitToken);
  engine::AppEvents::onPause.Unsubscribe(_pauseToken);
  _quitToken = engine::AppEvents::onQuit.Subscribe([] {
    RefreshChests();
    // The timer must be in place before the game is gone.
    if (_notifications) _notifications->FinishPending();
  });
  _pauseToken = engine::AppEvents::onPause.Subscribe([](bool paused) {
    if (paused) {
      RefreshChests();
    } else {
      DeleteAllNotifications();
    }
  });
}

void NotificationsManager::DeleteAllNotifications() {
  if (!_notifications) return;
  try {
    _notifications->DeleteAllNotifications();
  } catch (const std::exception& e) {
    engine::Debug::Log(std::string("Drama on deleting notifications: ") + e.what());
  }
}

bool NotificationsManager::Authorized() {
  if (_notifications && _notifications->HasAuthorizedNotifications()) return true;
  engine::Debug::LogWarning("Notifications are not authorized.");
  return false;
}

void NotificationsManager::ScheduleNotification(int days, const std::string& title, const std::string& message,
                                                int reward) {
  engine::Debug::Log("ScheduleNotification : " + title);
  if (Authorized()) _notifications->ScheduleNotification(days, title, message, reward);
}

void NotificationsManager::ScheduleNotification(Utilities::TimeSpan timeSpan, const std::string& title,
                                                const std::string& message, int reward) {
  engine::Debug::Log("ScheduleNotification : " + title);
  if (Authorized()) _notifications->ScheduleNotification(timeSpan, title, message, reward);
}

std::unique_ptr<INotifications> NotificationsManager::CreateNotifications() {
  if (factory) return factory();
  // The same service headless and in the window, so both runs of one script
  // reach the same state; unit tests outside the app keep theirs in memory.
  if (!engine::RunInfo::saveFolder.empty()) {
    return std::make_unique<DesktopNotifications>(engine::RunInfo::saveFolder, engine::RunInfo::binary);
  }
  return std::make_unique<LocalNotifications>();
}

}  // namespace Notifications
