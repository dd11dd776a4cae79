/*
 * Runs the game through GameSceneFixture and checks when a ready chest is announced and when the
 * player is asked for permission to do so. One group of tests places chests, sends a focus change
 * or a quit through engine::AppEvents, and reads the scheduled() list of the service behind
 * NotificationsManager. The other group starts in a window and follows the permission card from a
 * pending request to an answer, then across a relaunch or a progress reset. RunInfo and AppEvents
 * are static state shared by the whole process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../Scene/GameSceneFixture.h"
#include "Scripts/MainMenuUI/BattleMenuController.h"
#include "Scripts/Notifications/LocalNotifications.h"
#include "Scripts/Notifications/NotificationPermissionDialog.h"
#include "Scripts/Notifications/NotificationsManager.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/RunInfo.h"
#include "engine/ui/Button.h"

namespace {

using engine::Debug;
using engine::LogLevel;
using Notifications::LocalNotifications;
using Notifications::NotificationPermissionDialog;
using Notifications::NotificationsManager;
using Notifications::PermissionStatus;

// Gives the tests chests in known states and the expected values for the Rare chest. The
// parameterized NotificationAnswer suite builds on it too.
class ChestNotifications : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    engine::AppEvents::Reset();
  }
  void TearDown() override {
    // Static values outlive the test: without this, a test that set a window would make the next
    // Launch ask the question as well.
    engine::RunInfo::windowed = false;
    engine::RunInfo::saveFolder.clear();
    engine::AppEvents::Reset();
    GameSceneFixture::TearDown();
  }
  // Asks the manager on each call and keeps nothing, so a check after Relaunch looks at the
  // manager's current service.
  LocalNotifications& service() {
    auto* local = dynamic_cast<LocalNotifications*>(NotificationsManager::notifications());
    EXPECT_NE(local, nullptr);
    return *local;
  }
  // The cast drops any fraction of a second, because fire times are compared as whole Unix
  // seconds.
  std::int64_t Now() const { return static_cast<std::int64_t>(kWallClock); }
  // Slot 0 ready, slot 1 running (a Rare chest), slot 2 idle, slot 3 empty.
  void PlaceChests() {
    // Tests call this after Launch. Slot 0 has an open time ten seconds in the past and its
    // running flag set, which makes it finished but not yet opened. Slot 1 gets its type before
    // its timer starts, and type 1 is the one the Rare expectations below match. Slot 2 is taken
    // but never started.
    for (int slot : {0, 1, 2}) gm().SetChestSlotTaken(slot, true);
    engine::StoredSettings::instance().SetInt("ChestType_1", 1);
    gm().SetChestOpenTime(0, Now() - 10);
    engine::StoredSettings::instance().SetInt("ChestRunning_0", 1);
    gm().StartChestTimer(1);
  }
  // Read from the game's own data, so the expected time follows a change to the chest table.
  int RareMinutes() { return DataFile("ChestsData")["Rare"]["MinutesToOpen"].AsInt(); }
  std::string RareTitle() { return DataFile("ChestsData")["Rare"]["NotificationTitle"].AsString(); }
};

TEST_F(ChestNotifications, QuittingSchedulesOnlyTheRunningChestForItsRemainingTime) {
  Launch();
  PlaceChests();
  EXPECT_TRUE(service().scheduled().empty()) << "nothing is scheduled while the game runs";

  engine::AppEvents::NotifyQuit();
  // One entry for three taken slots: the finished chest in slot 0 and the idle one in slot 2 are
  // left out.
  ASSERT_EQ(service().scheduled().size(), 1u);
  const auto& n = service().scheduled()[0];
  EXPECT_EQ(n.title, RareTitle());
  EXPECT_EQ(n.body, DataFile("ChestsData")["Rare"]["NotificationBody"].AsString());
  // The data holds minutes and the service wants a Unix time in seconds: a chest of 180 minutes
  // would fire at Now() + 10800.
  EXPECT_EQ(n.fireUnixTime, Now() + RareMinutes() * 60);
}

TEST_F(ChestNotifications, FocusLossSchedulesAndTheReturnCancels) {
  Launch();
  PlaceChests();
  engine::AppEvents::NotifyPause(true);
  ASSERT_EQ(service().scheduled().size(), 1u);
  engine::AppEvents::NotifyPause(false);
  EXPECT_TRUE(service().scheduled().empty());
  // No return to the foreground comes between this focus loss and the quit, so both schedule the
  // same chest. A count of 2 would mean the player is told twice.
  engine::AppEvents::NotifyPause(true);
  engine::AppEvents::NotifyQuit();
  EXPECT_EQ(service().scheduled().size(), 1u) << "the quit replaces what the focus loss scheduled";
}

TEST_F(ChestNotifications, IdleAndReadyChestsAreNeverAnnounced) {
  Launch();
  // The same two chests as in PlaceChests but without the running one, so an empty list can't be
  // the result of a replaced entry.
  for (int slot : {0, 2}) gm().SetChestSlotTaken(slot, true);
  gm().SetChestOpenTime(0, Now() - 10);
  engine::AppEvents::NotifyQuit();
  EXPECT_TRUE(service().scheduled().empty());
}

TEST_F(ChestNotifications, WithoutPermissionNothingIsScheduledAndEachRunningChestWarnsOnce) {
  Launch();
  PlaceChests();
  // Permission goes away after the chests are placed, and the capture starts after that, so the
  // lines counted below come from the quit.
  service().authorized = false;
  Debug::Capture log;
  engine::AppEvents::NotifyQuit();
  EXPECT_TRUE(service().scheduled().empty());
  // Counted by hand because Contains would also pass if the same warning were logged twice.
  int warnings = 0;
  for (const engine::LogLine& line : log.lines()) {
    if (line.level == LogLevel::Warning && line.text == "Notifications are not authorized.") ++warnings;
  }
  EXPECT_EQ(warnings, 1);
  // The attempt is logged with its title even though nothing was scheduled, which shows that the
  // chest did reach the service.
  EXPECT_TRUE(log.Contains("ScheduleNotification : " + RareTitle()));
}

TEST_F(ChestNotifications, AStartCancelsWhatThePreviousRunScheduled) {
  Launch();
  PlaceChests();
  engine::AppEvents::NotifyQuit();
  ASSERT_EQ(service().scheduled().size(), 1u);
  // One process plays both runs here, so the event state left by the first quit is reset before
  // the second start.
  engine::AppEvents::Reset();
  Relaunch();
  EXPECT_TRUE(service().scheduled().empty());
}

// In a window the first start asks; the answer is the permission from then on.
// Without a session bus the desktop's service schedules nothing, and says so once.
TEST_F(ChestNotifications, TheFirstStartInAWindowAsksAndTheAnswerIsKept) {
  engine::RunInfo::windowed = true;
  engine::RunInfo::saveFolder = std::filesystem::temp_directory_path();
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // The values are copied into strings because the pointers getenv returns may not survive the
  // unsetenv calls below.
  const std::string savedBus = bus ? bus : "";
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string savedRuntime = runtime ? runtime : "";
  // Both variables have to go: D-Bus clients commonly fall back to the socket named "bus" in
  // XDG_RUNTIME_DIR when the address is not set.
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  unsetenv("XDG_RUNTIME_DIR");
  // Past the tutorial: an unfinished one would wipe the store at the next start, the answer with it.
  engine::StoredSettings::instance().SetInt("IsTutorialDone", 1);
  // Capturing starts before Launch because the warning about the missing bus is logged during the
  // start.
  Debug::Capture log;
  Launch();
  // Put back right after Launch and before the first check, so a failing ASSERT can't leave later
  // tests without a session bus.
  if (!savedBus.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", savedBus.c_str(), 1);
  if (!savedRuntime.empty()) setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
  const std::string noBus = "Notifications: no session D-Bus, so ready chests cannot be announced on this desktop";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, noBus));
  EXPECT_EQ(NotificationsManager::notifications()->backendName(), "none");

  engine::GameObject* card = Named("NotificationPermissionDialog");
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->activeInHierarchy());
  EXPECT_EQ(NotificationPermissionDialog::Status(), PermissionStatus::RequestPending);
  EXPECT_TRUE(gm().isDataLoaded) << "the question does not hold the start-up up";

  // Calls the click handler directly, without a pointer event; the tests further down that use Tap
  // go through the pointer.
  Named("NotifyNoButton")->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(card->activeInHierarchy());
  EXPECT_EQ(NotificationPermissionDialog::Status(), PermissionStatus::Denied);
  EXPECT_FALSE(NotificationsManager::notifications()->HasAuthorizedNotifications());

  Relaunch();
  EXPECT_FALSE(Named("NotificationPermissionDialog")->activeInHierarchy()) << "asked only once";
  EXPECT_EQ(NotificationPermissionDialog::Status(), PermissionStatus::Denied);
}

// A new player is not asked in the middle of the tutorial, nor over a battle
// or a popup: the request waits, pending, and the card comes up on the battle
// tab once the tutorial is over and nothing else is open.
TEST_F(ChestNotifications, TheQuestionWaitsForTheEndOfTheTutorialAndAFreeMenu) {
  engine::RunInfo::windowed = true;
  engine::RunInfo::saveFolder = std::filesystem::temp_directory_path();
  Launch();
  // Gives the tutorial time to start its battle. The two ASSERTs below make sure of that, since
  // otherwise the hidden card would prove nothing.
  Frames(120);
  engine::GameObject* card = Named("NotificationPermissionDialog");
  ASSERT_NE(card, nullptr);
  ASSERT_FALSE(Tutorial::TutorialController::IsTutorialDone());
  ASSERT_TRUE(gm().hasBattleStarted) << "the tutorial's battle runs";
  EXPECT_FALSE(card->activeInHierarchy());
  EXPECT_EQ(NotificationPermissionDialog::Status(), PermissionStatus::RequestPending);

  // Takes away the first obstacle while the battle still runs, so from here the battle alone keeps
  // the card down.
  Tutorial::TutorialController::SetIsTutorialDone(true);
  Frames(30);
  EXPECT_FALSE(card->activeInHierarchy()) << "not over a battle";
  gm().ReturnToMainMenu();
  Frames(2);
  EXPECT_FALSE(card->activeInHierarchy()) << "not while the battle fades out";
  auto* menu = scene().FindObjectOfType<MainMenuUI::BattleMenuController>(true);
  ASSERT_NE(menu, nullptr);
  // Opened while the battle is still fading out. By the end of the 60 frames the popup is the one
  // thing left in the way, and closing it brings the card up within two frames.
  menu->SetSettingsPopup(true);
  Frames(60);
  EXPECT_FALSE(card->activeInHierarchy()) << "not over a popup";
  menu->SetSettingsPopup(false);
  Frames(2);
  EXPECT_TRUE(card->activeInHierarchy());
  EXPECT_EQ(NotificationPermissionDialog::Status(), PermissionStatus::RequestPending);

  Named("NotifyYesButton")->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(NotificationPermissionDialog::Status(), PermissionStatus::Allowed);
  Frames(2);
  EXPECT_FALSE(card->activeInHierarchy()) << "asked once";
}

// Closed before the question could be answered (during the tutorial's second
// battle, say): a later start, no longer the first, asks it once the menu is free.
TEST_F(ChestNotifications, AQuestionNeverAnsweredIsAskedAtALaterStart) {
  LaunchLaterStartInAWindow();
  EXPECT_TRUE(Named("NotificationPermissionDialog")->activeInHierarchy());
  // Showing the card is not an answer: the status stays pending until one of the two buttons is
  // pressed.
  EXPECT_EQ(NotificationPermissionDialog::Status(), PermissionStatus::RequestPending);
}

// The question is a popup like the others: while it shows, a tap anywhere
// but its buttons goes nowhere, so no battle starts under it.
TEST_F(ChestNotifications, TheQuestionTakesEveryTapUntilItIsAnswered) {
  LaunchLaterStartInAWindow();
  ASSERT_TRUE(Shown("NotificationPermissionDialog"));
  engine::GameObject* battle = Named("BattleButton");
  EXPECT_NE(events().RaycastTop(Centre(battle)), battle);
  // A press and a release with a frame between them, sent at the battle button's centre, then a
  // second of game time for a battle to start if the tap got through.
  events().PointerDown(Centre(battle));
  Frames(1);
  events().PointerUp(Centre(battle));
  RunFor(1);
  EXPECT_FALSE(gm().isStartingBattle() || gm().hasBattleStarted);
  EXPECT_TRUE(Shown("NotificationPermissionDialog")) << "it stays until it is answered";

  Tap("NotifyNoButton");
  EXPECT_FALSE(Shown("NotificationPermissionDialog"));
  // The counterpart of the first raycast: at the same point the battle button is now on top, so it
  // was the card that covered it before.
  EXPECT_EQ(events().RaycastTop(Centre(battle)), battle);
}

// The answer can be changed in the settings, whatever it was; a reset of the
// progress keeps it (it is the device's answer), so nobody is asked again.
class NotificationAnswer : public ChestNotifications, public ::testing::WithParamInterface<bool> {};

// With true the status goes Allowed, Denied, Allowed; with false it goes Denied, Allowed, Denied.
// Two presses of the switch end on the first answer, which is then the one the reset and the
// relaunch must keep.
TEST_P(NotificationAnswer, TheSettingsSwitchChangesItAndAResetKeepsIt) {
  const bool allowed = GetParam();
  LaunchLaterStartInAWindow();
  Tap(allowed ? "NotifyYesButton" : "NotifyNoButton");
  auto* menu = scene().FindObjectOfType<MainMenuUI::BattleMenuController>(true);

  Tap("SettingsButton");
  EXPECT_EQ(menu->notificationSwitchAnimation->GetBool("isOn"), allowed);
  Tap("SettingsNotificationsSwitch");
  EXPECT_EQ(NotificationPermissionDialog::Status(), allowed ? PermissionStatus::Denied : PermissionStatus::Allowed);
  // The status, the service's permission and the switch's animation are checked together, because
  // one press has to change all three.
  EXPECT_EQ(NotificationsManager::notifications()->HasAuthorizedNotifications(), !allowed);
  EXPECT_EQ(menu->notificationSwitchAnimation->GetBool("isOn"), !allowed);
  Tap("SettingsNotificationsSwitch");
  EXPECT_EQ(NotificationPermissionDialog::Status(), allowed ? PermissionStatus::Allowed : PermissionStatus::Denied);

  Tap("ResetProgressButton");
  Tap("ConfirmResetButton");
  RunFor(0.5f);
  EXPECT_EQ(NotificationPermissionDialog::Status(), allowed ? PermissionStatus::Allowed : PermissionStatus::Denied);
  EXPECT_FALSE(Tutorial::TutorialController::IsTutorialDone()) << "the progress itself is gone";
  // The check before this could pass on a value held in memory; after a new start the answer has
  // to come from what was stored.
  Relaunch();
  EXPECT_EQ(NotificationPermissionDialog::Status(), allowed ? PermissionStatus::Allowed : PermissionStatus::Denied);
}

// Bool() yields false and then true, and the lambda names the cases NotNow and Yes. GoogleTest
// accepts only letters, digits and underscores in such names.
INSTANTIATE_TEST_SUITE_P(YesOrNotNow, NotificationAnswer, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Yes" : "NotNow");
                         });

TEST_F(ChestNotifications, HeadlessRunsNeverShowTheQuestion) {
  Launch();
  EXPECT_FALSE(Named("NotificationPermissionDialog")->activeInHierarchy());
  // NotRequested, not RequestPending: without a window the request is not even made, so no
  // question is left waiting.
  EXPECT_EQ(NotificationPermissionDialog::Status(), PermissionStatus::NotRequested);
}

}  // namespace
