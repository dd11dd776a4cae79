/*
 * Checks which programs the running game asks for when it loses focus, regains it or quits, with
 * the real DesktopNotifications service on top of a FakeProgramRunner. The fixture installs a
 * factory in NotificationsManager before Launch, so the game builds that service itself. AppEvents
 * then make the service queue its commands, which run on another thread and end up in
 * runner->calls(). Tests hold and release the runner to tell a call that waits from one that
 * doesn't.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../Scene/GameSceneFixture.h"
#include "FakeProgramRunner.h"
#include "Scripts/Notifications/DesktopNotificationCommands.h"
#include "Scripts/Notifications/DesktopNotifications.h"
#include "Scripts/Notifications/NotificationPermissionDialog.h"
#include "Scripts/Notifications/NotificationsManager.h"
#include "engine/platform/AppEvents.h"

namespace {

using Notifications::DesktopNotifications;
using Notifications::NotificationPermissionDialog;
using Notifications::NotificationsManager;
using namespace std::chrono_literals;
using Argv = std::vector<std::string>;

// Matches the name together with its "=" at the start of an argument, so "--unit=a-0" gives "a-0".
// A missing option and an empty value both give "".
std::string Option(const Argv& argv, const std::string& name) {
  for (const std::string& a : argv) {
    if (a.rfind(name + "=", 0) == 0) return a.substr(name.size() + 1);
  }
  return "";
}

// The game with the desktop's service and a user service manager whose
// programs are recorded, not run: what the focus changes and the quit ask for.
class DesktopChestNotifications : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    engine::AppEvents::Reset();
    folder_ = std::filesystem::temp_directory_path() / ("mk-chest-notify-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    // Has to be set before Launch, which creates the service. The lambda copies the shared pointer
    // and the path, so it doesn't depend on the fixture object.
    NotificationsManager::factory = [runner = runner, folder = folder_] {
      return std::make_unique<DesktopNotifications>(folder, "/opt/game/mergekeep", runner,
                                                    DesktopNotifications::Desktop{true, true});
    };
    PresetTutorialDone();
    // Answered in advance, so the service may schedule and no card comes up.
    NotificationPermissionDialog::SetAnswer(true);
    Launch();
    // The start itself asks for programs. They are waited for and then forgotten, so the counts in
    // the tests begin at zero.
    service().WaitForLaunches(60s);
    runner->Forget();
    // A Rare chest runs in slot 1.
    gm().SetChestSlotTaken(1, true);
    engine::StoredSettings::instance().SetInt("ChestType_1", 1);
    gm().StartChestTimer(1);
  }
  void TearDown() override {
    // Comes first because a start still held would wait for up to a minute while the game is torn
    // down.
    runner->Release();
    engine::AppEvents::Reset();
    GameSceneFixture::TearDown();
    NotificationsManager::factory = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  DesktopNotifications& service() {
    return *dynamic_cast<DesktopNotifications*>(NotificationsManager::notifications());
  }
  std::string RareMoment() {
    const int minutes = DataFile("ChestsData")["Rare"]["MinutesToOpen"].AsInt();
    return Notifications::DesktopNotificationCommands::CalendarMoment(static_cast<std::int64_t>(kWallClock) +
                                                                      minutes * 60);
  }

  std::shared_ptr<FakeProgramRunner> runner = std::make_shared<FakeProgramRunner>();
  std::filesystem::path folder_;
};

TEST_F(DesktopChestNotifications, FocusChangesReturnAtOnceAndTheirProgramsRunInOrder) {
  runner->Hold();
  engine::AppEvents::NotifyPause(true);
  engine::AppEvents::NotifyPause(false);
  // Three programs are queued: the focus loss stops old units and sets a timer, and the return
  // stops them again.
  EXPECT_EQ(service().pendingLaunches(), 3u) << "the focus changes did not wait for the manager";
  EXPECT_TRUE(runner->calls().empty());

  runner->Release();
  ASSERT_TRUE(service().WaitForLaunches(60s));
  const auto calls = runner->calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0][0], "systemctl");
  EXPECT_EQ(calls[1][0], "systemd-run");
  EXPECT_EQ(Option(calls[1], "--on-calendar"), RareMoment());
  // The number is not the slot: the chest sits in slot 1, yet its unit ends in "-0".
  EXPECT_EQ(Option(calls[1], "--unit"), service().unitPrefix() + "-0");
  EXPECT_EQ(calls[2][0], "systemctl") << "back in the foreground the game owns the chest again";
}

// The quit schedules the running chest and waits for the manager to take the
// timer, so the game is not gone before its notification is in place.
TEST_F(DesktopChestNotifications, QuittingWaitsForTheTimerToBeInPlace) {
  runner->Hold();
  // Lets the manager answer after 200 ms. A quit that didn't wait would come back with launches
  // still pending.
  std::thread answer([runner = runner] {
    std::this_thread::sleep_for(200ms);
    runner->Release();
  });
  engine::AppEvents::NotifyQuit();
  EXPECT_EQ(service().pendingLaunches(), 0u);
  // A std::thread must be joined before it is destroyed, so the check above is an EXPECT, which
  // doesn't leave the test early.
  answer.join();
  const auto calls = runner->calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0][0], "systemctl");
  EXPECT_EQ(Option(calls[1], "--on-calendar"), RareMoment());
}

}  // namespace
