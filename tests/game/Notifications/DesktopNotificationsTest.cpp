/*
 * Tests DesktopNotifications on its own, without the game, together with the calendar times, unit
 * names and path rules of DesktopNotificationCommands. A test starts a service on a save folder,
 * schedules or deletes notifications, waits for the launch queue with WaitForLaunches and then
 * compares the recorded command lines. Wall time is fixed at kNow, so the expected moments can be
 * written out in full. The services a test starts share one runner, so their calls land in a
 * single list in the order they ran.
 */
#include <gtest/gtest.h>

#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FakeProgramRunner.h"
#include "Scripts/Notifications/DesktopNotificationCommands.h"
#include "Scripts/Notifications/DesktopNotifications.h"
#include "Scripts/Utilities/TimeSpan.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace {

using engine::Debug;
using engine::LogLevel;
using Notifications::DesktopNotificationCommands;
using Notifications::DesktopNotifications;
using Utilities::TimeSpan;
using namespace std::chrono_literals;
using Argv = std::vector<std::string>;

constexpr double kNow = 1'700'000'000;  // 2023-11-14 22:13:20 UTC
constexpr const char* kBinary = "/opt/game/mergekeep";

bool Has(const Argv& argv, const std::string& arg) { return std::find(argv.begin(), argv.end(), arg) != argv.end(); }
bool Starts(const Argv& argv, const std::string& program) { return !argv.empty() && argv[0] == program; }
// The value of the "--name=value" argument, empty when there is none.
std::string Option(const Argv& argv, const std::string& name) {
  // Stops at "--", because what follows belongs to the command the timer will run and must not be
  // taken for an option of systemd-run.
  for (const std::string& a : argv) {
    if (a == "--") break;
    if (a.rfind(name + "=", 0) == 0) return a.substr(name.size() + 1);
  }
  return "";
}
// Whether one of the units the stop command names matches that unit, as the
// manager matches its patterns.
bool StopReaches(const Argv& stop, const std::string& unit) {
  // The first four arguments are "systemctl --user --quiet stop"; the unit patterns start at index
  // 4. A pattern "p-*.timer" reaches "p-0.timer" but not "q-0.timer".
  for (std::size_t i = 4; i < stop.size(); ++i) {
    if (fnmatch(stop[i].c_str(), unit.c_str(), 0) == 0) return true;
  }
  return false;
}

// Provides two save folders, a fixed clock and a recording runner. Start can be called more than
// once in a test to play several copies of the game.
class DesktopNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::Time::SetWallSource([] { return kNow; });
    // The process id and the test's name keep tests apart when several run at the same time.
    // Leftovers under the same name are removed before the folders are made.
    root_ = std::filesystem::temp_directory_path() /
            ("mk-notify-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "first");
    std::filesystem::create_directories(root_ / "second");
  }
  void TearDown() override {
    runner->Release();
    // The clock is static, so the fixed time has to be taken out again for tests that follow in
    // this process.
    engine::Time::SetWallSource(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  // The two optional arguments decide the backend: with a service manager and a path it can take,
  // the service uses systemd, otherwise the helper.
  std::unique_ptr<DesktopNotifications> Start(const std::string& folder, bool serviceManager = true,
                                              const std::string& binary = kBinary) {
    auto n = std::make_unique<DesktopNotifications>(root_ / folder, binary, runner,
                                                    DesktopNotifications::Desktop{true, serviceManager});
    n->Initialize(false);
    return n;
  }
  // The time is relative to kNow: 3600 seconds means Unix time 1700003600, or 23:13:20 UTC.
  static void Chest(DesktopNotifications& n, double seconds, const std::string& title = "Rare chest") {
    n.ScheduleNotification(TimeSpan::FromSeconds(seconds), title, "Open it!", 0);
  }

  std::shared_ptr<FakeProgramRunner> runner = std::make_shared<FakeProgramRunner>();
  std::filesystem::path root_;
};

TEST_F(DesktopNotificationsTest, AChestIsAStopOfTheFolderThenATimerAtItsWallClockMoment) {
  auto n = Start("first");
  ASSERT_EQ(n->backendName(), "systemd");
  n->DeleteAllNotifications();
  Chest(*n, 3600);
  ASSERT_TRUE(n->WaitForLaunches(60s));
  const auto calls = runner->calls();
  ASSERT_EQ(calls.size(), 2u);

  const std::string prefix = n->unitPrefix();
  // Patterns stand in for single unit names, so timers left by an earlier run are stopped without
  // the service having to know how many there were. Timer and service units are both named, to
  // reach a helper that is already running as well as one still waiting.
  EXPECT_EQ(calls[0], (Argv{"systemctl", "--user", "--quiet", "stop", prefix + "-*.timer", prefix + "-*.service"}));

  const Argv& timer = calls[1];
  ASSERT_TRUE(Starts(timer, "systemd-run"));
  EXPECT_TRUE(Has(timer, "--user"));
  EXPECT_EQ(Option(timer, "--unit"), prefix + "-0");
  EXPECT_EQ(Option(timer, "--on-calendar"), "2023-11-14 23:13:20 UTC");
  EXPECT_EQ(Option(timer, "--on-active"), "") << "monotonic time would run late after a sleep";
  EXPECT_EQ(Option(timer, "--timer-property"), "AccuracySec=1s");
  const auto dashes = std::find(timer.begin(), timer.end(), "--");
  ASSERT_NE(dashes, timer.end());
  // The helper gets the same moment as the calendar option, this time as Unix seconds: 1700000000
  // + 3600.
  EXPECT_EQ(Argv(dashes + 1, dashes + 4), (Argv{kBinary, "--notify-at", "1700003600"}));
  // Ties the two commands together: the patterns of the stop have to cover the name the timer was
  // given.
  EXPECT_TRUE(StopReaches(calls[0], prefix + "-0.timer"));
  EXPECT_TRUE(StopReaches(calls[0], prefix + "-0.service"));
}

// A Unix time and the exact calendar text expected for it.
struct Moment {
  std::int64_t unix;
  const char* text;
};

// Whatever the player's time zone: the moment is written in UTC and says so.
TEST(DesktopNotificationCommands, TheCalendarMomentIsInUtc) {
  // The epoch, a leap day in a century year, the moment used in the timer test, the last second of
  // a year, and a time beyond what 32 signed bits can hold.
  const Moment cases[] = {
      {0, "1970-01-01 00:00:00 UTC"},
      {951'825'600, "2000-02-29 12:00:00 UTC"},
      {1'700'003'600, "2023-11-14 23:13:20 UTC"},
      {1'704'067'199, "2023-12-31 23:59:59 UTC"},
      {4'102'444'799, "2099-12-31 23:59:59 UTC"},
  };
  const char* saved = std::getenv("TZ");
  const std::string savedTz = saved ? saved : "";
  // Offsets on both sides of UTC, with half hours among them. In the POSIX form "XYZ+11:30" the
  // plus sign means west of UTC.
  for (const char* zone : {"UTC0", "Pacific/Kiritimati", "America/St_Johns", "XYZ+11:30"}) {
    setenv("TZ", zone, 1);
    // The C library reads TZ again at this call. It is needed once more at the end, after the old
    // value is back.
    tzset();
    for (const Moment& m : cases) EXPECT_EQ(DesktopNotificationCommands::CalendarMoment(m.unix), m.text) << zone;
  }
  // Tests the pointer and not the copied string, so a TZ that was set but empty is told apart from
  // one that was not set.
  if (saved) {
    setenv("TZ", savedTz.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

// The seconds left until the moment, and the option with the value that systemd-run should get for
// it.
struct Lead {
  std::int64_t secondsLeft;
  const char* option;
  const char* value;
};

// A moment the manager could find already past by the time it reads the
// timer (or that is past) goes off as soon as it can instead of never.
TEST(DesktopNotificationCommands, AMomentTooCloseOrPastGoesOffAtOnce) {
  const std::int64_t now = 1'700'000'000;
  // The limit itself still gets a calendar time: the expected 22:13:22 is two seconds after now.
  // With one second left, none, or a moment 90 seconds past, the timer is set to go off one second
  // after it starts.
  const Lead cases[] = {
      {3600, "--on-calendar", "2023-11-14 23:13:20 UTC"},
      {DesktopNotificationCommands::kCalendarLeadSeconds, "--on-calendar", "2023-11-14 22:13:22 UTC"},
      {1, "--on-active", "1"},
      {0, "--on-active", "1"},
      {-90, "--on-active", "1"},
  };
  for (const Lead& c : cases) {
    const Argv argv = DesktopNotificationCommands::SystemdRun("u", now + c.secondsLeft, now, kBinary, "t", "b");
    EXPECT_EQ(Option(argv, c.option), c.value) << c.secondsLeft;
    // Exactly one of the two options may be present, so the other one has to read as empty.
    EXPECT_EQ(Option(argv, std::string(c.option) == "--on-active" ? "--on-calendar" : "--on-active"), "")
        << c.secondsLeft;
  }
}

TEST_F(DesktopNotificationsTest, EachSaveFolderHasItsOwnStableUnitNames) {
  std::filesystem::create_directory_symlink(root_ / "first", root_ / "link");
  const std::string first = DesktopNotificationCommands::UnitPrefix(root_ / "first");
  // The plain path, one with a trailing slash, one that goes through "..", and a symbolic link.
  // All lead to the same folder, so a game started through any of them finds its own timers again.
  for (const std::filesystem::path& same :
       {root_ / "first", root_ / "first" / "", root_ / "second" / ".." / "first", root_ / "link"}) {
    EXPECT_EQ(DesktopNotificationCommands::UnitPrefix(same), first) << same;
  }
  EXPECT_NE(DesktopNotificationCommands::UnitPrefix(root_ / "second"), first);
  // Twelve hex digits, written out one by one because fnmatch has no repeat count. As the length
  // is fixed, the "prefix-*" pattern of one folder can't match the units of a folder with other
  // digits.
  EXPECT_EQ(fnmatch("mergekeep-chest-[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]",
                    first.c_str(), 0),
            0)
      << first;
}

// Two copies of the game on two save folders: the second one starting (and
// cancelling what its own last run left) keeps the first one's timer.
TEST_F(DesktopNotificationsTest, ASecondSaveFolderNeverCancelsTheFirstOnesTimer) {
  auto first = Start("first");
  first->DeleteAllNotifications();
  Chest(*first, 600);
  ASSERT_TRUE(first->WaitForLaunches(60s));
  const std::string firstUnit = Option(runner->calls().back(), "--unit");
  ASSERT_FALSE(firstUnit.empty());
  // Clears the first copy's calls from the shared runner, so the three calls below are the second
  // copy's stop, timer and stop.
  runner->Forget();

  auto second = Start("second");
  second->DeleteAllNotifications();
  Chest(*second, 900);
  second->DeleteAllNotifications();
  ASSERT_TRUE(second->WaitForLaunches(60s));
  const auto calls = runner->calls();
  ASSERT_EQ(calls.size(), 3u);
  const std::string secondUnit = Option(calls[1], "--unit");
  EXPECT_NE(secondUnit, firstUnit);
  // Both stops matter: the one at the start, before the second copy has a timer, and the one after
  // it has set its own.
  for (const Argv& stop : {calls[0], calls[2]}) {
    ASSERT_TRUE(Starts(stop, "systemctl"));
    EXPECT_FALSE(StopReaches(stop, firstUnit + ".timer"));
    EXPECT_FALSE(StopReaches(stop, firstUnit + ".service"));
  }
  EXPECT_TRUE(StopReaches(calls[2], secondUnit + ".timer")) << "its own timer it does stop";
}

// Losing and regaining the focus asks for programs; a manager that is slow
// to answer holds none of those calls up, and the programs run in order.
TEST_F(DesktopNotificationsTest, ASlowManagerHoldsNoCallUpAndTheOrderIsKept) {
  auto n = Start("first");
  runner->Hold();
  n->DeleteAllNotifications();
  Chest(*n, 600, "Common chest");
  n->DeleteAllNotifications();
  Chest(*n, 300, "Epic chest");
  // The program that is being held still counts as pending, so all four requests are in the
  // number.
  EXPECT_EQ(n->pendingLaunches(), 4u) << "every call returned while the first program still waited";
  // The runner records a program after its wait is over, so nothing is listed while it is held.
  EXPECT_TRUE(runner->calls().empty());
  EXPECT_FALSE(n->WaitForLaunches(10ms));
  // The list follows the calls and not the programs: the second delete has already dropped the
  // Common chest, though its timer command is still queued.
  ASSERT_EQ(n->scheduled().size(), 1u) << "what is scheduled is known at once";
  EXPECT_EQ(n->scheduled()[0].title, "Epic chest");

  runner->Release();
  ASSERT_TRUE(n->WaitForLaunches(60s));
  const auto calls = runner->calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_TRUE(Starts(calls[0], "systemctl"));
  // Ten minutes after 22:13:20. The replaced chest's timer is still asked for, and the stop after
  // it removes it; the Epic chest follows at five minutes.
  EXPECT_EQ(Option(calls[1], "--on-calendar"), "2023-11-14 22:23:20 UTC");
  EXPECT_TRUE(Starts(calls[2], "systemctl"));
  EXPECT_EQ(Option(calls[3], "--on-calendar"), "2023-11-14 22:18:20 UTC");
}

// A timer the manager refuses is handed to the game's own helper; when that
// cannot start either, the game's log says so on its own thread.
TEST_F(DesktopNotificationsTest, ARefusedTimerFallsBackToTheHelperAndFailuresReachTheLog) {
  // Set before the service starts, because the queue's thread reads them. A non-zero exit code
  // plays the refusal, and a process id of -1 a helper that did not start.
  runner->runExitCode = 1;
  runner->spawnPid = -1;
  auto n = Start("first");
  Debug::Capture log;
  Chest(*n, 600, "Rare; $(id)");
  ASSERT_TRUE(n->WaitForLaunches(60s));
  const auto calls = runner->calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(Starts(calls[0], "systemd-run"));
  // The helper is started directly, so the title goes in as plain text; "$(id)" stays as it is
  // because no shell reads it.
  EXPECT_EQ(calls[1], (Argv{kBinary, "--notify-at", "1700000600", "--title", "Rare; $(id)", "--body", "Open it!"}));
  const std::string unit = Option(calls[0], "--unit");
  // Checked right after the wait, with nothing run in between, so both warnings must have been
  // logged by the time WaitForLaunches returns.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Notifications: the service manager refused the timer " + unit));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Notification could not be scheduled: Rare; $(id)"));
}

// A path to the game and whether it may be handed to the service manager.
struct PathCase {
  const char* binary;
  bool taken;
};

// The manager expands "$" and "%" in what it runs: a game installed under
// such a path waits for its chests with its own helper instead.
TEST_F(DesktopNotificationsTest, APathTheManagerWouldExpandUsesTheHelper) {
  // A space is fine. "$", "%", a line break and an empty path are each turned down.
  const PathCase cases[] = {
      {"/opt/game/mergekeep", true},   {"/home/a b/Games/mergekeep", true}, {"/home/$USER/mergekeep", false},
      {"/srv/100%/mergekeep", false},  {"/tmp/x\n/mergekeep", false},       {"", false},
  };
  // A positive process id makes the helper count as started, so the helper cases don't run into
  // the failure tested above.
  runner->spawnPid = 4242;
  for (const PathCase& c : cases) {
    EXPECT_EQ(DesktopNotificationCommands::ServiceManagerTakesPath(c.binary), c.taken) << c.binary;
    runner->Forget();
    auto n = Start("first", true, c.binary);
    EXPECT_EQ(n->backendName(), c.taken ? "systemd" : "helper") << c.binary;
    Chest(*n, 60);
    ASSERT_TRUE(n->WaitForLaunches(60s));
    const auto calls = runner->calls();
    // A single call per case: for a path that is turned down the helper is started straight away,
    // without trying systemd-run first.
    ASSERT_EQ(calls.size(), 1u) << c.binary;
    EXPECT_EQ(Starts(calls[0], "systemd-run"), c.taken) << c.binary;
  }
}

}  // namespace
