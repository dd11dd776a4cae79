/*
 * Checks the command lines that DesktopNotificationCommands builds, without running any program.
 * The same awkward chest texts go through both routes: the game's own helper takes them as they
 * are, while the service manager gets them in hex, which FromHex must turn back into the same
 * bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "Scripts/Notifications/DesktopNotificationCommands.h"

namespace {

using Notifications::DesktopNotificationCommands;

// Chest texts that a shell would split, run or expand.
const char* const kHostileTexts[] = {
    "Your \"Rare\" chest's ready!",
    "ready; rm -rf ~",
    "$(touch /tmp/owned) `id` ${HOME} $HOME",
    "100% done %n %h",
    "line\nbreak & | > < \\",
    "Сундук готов! 宝箱 صندوق",
};

TEST(DesktopNotificationCommands, TheHelperGetsEachTextAsOneUntouchedArgument) {
  for (const char* text : kHostileTexts) {
    const std::vector<std::string> argv =
        DesktopNotificationCommands::Helper("/opt/game/mergekeep", 1'800'000'000, text, std::string("body: ") + text);
    ASSERT_EQ(argv.size(), 7u) << text;
    EXPECT_EQ(argv[0], "/opt/game/mergekeep");
    EXPECT_EQ(argv[1], "--notify-at");
    EXPECT_EQ(argv[2], "1800000000");
    EXPECT_EQ(argv[3], "--title");
    EXPECT_EQ(argv[4], text);
    EXPECT_EQ(argv[5], "--body");
    EXPECT_EQ(argv[6], std::string("body: ") + text);
  }
}

TEST(DesktopNotificationCommands, TheServiceManagerSeesNoCharacterItWouldExpand) {
  for (const char* text : kHostileTexts) {
    // The moment lies 600 seconds after the given present.
    const std::vector<std::string> argv =
        DesktopNotificationCommands::SystemdRun("mergekeep-chest-0", 1'800'000'600, 1'800'000'000, "/opt/game/mergekeep", text, text);
    ASSERT_GE(argv.size(), 4u);
    EXPECT_EQ(argv[0], "systemd-run");
    EXPECT_EQ(argv[1], "--user");
    bool command = false;
    std::vector<std::string> hex;
    for (std::size_t i = 0; i < argv.size(); ++i) {
      // Checking starts at "--", where the command to run begins. The options before it are
      // systemd-run's own and may hold spaces, as a calendar time does.
      if (argv[i] == "--") command = true;
      if (!command) continue;
      EXPECT_EQ(argv[i].find_first_of("$%`;\"'\n\\ "), std::string::npos) << argv[i];
      // The hex value is the argument right after its flag. Both flags must turn up, hence the
      // count of two below.
      if (i > 0 && (argv[i - 1] == "--title-hex" || argv[i - 1] == "--body-hex")) hex.push_back(argv[i]);
    }
    ASSERT_EQ(hex.size(), 2u);
    for (const std::string& h : hex) {
      std::string back;
      ASSERT_TRUE(DesktopNotificationCommands::FromHex(h, back));
      EXPECT_EQ(back, text);
    }
  }
}

TEST(DesktopNotificationCommands, BrokenHexIsRefused) {
  std::string out = "kept";
  // An odd number of digits, no hex digits at all, a bad second digit, and a "0x" prefix, which is
  // not accepted. The output must keep its old value each time.
  for (const char* bad : {"a", "zz", "4g", "0x41"}) {
    EXPECT_FALSE(DesktopNotificationCommands::FromHex(bad, out)) << bad;
  }
  EXPECT_EQ(out, "kept");
  // Upper and lower case digits may be mixed: 4D is "M" and 6b is "k".
  ASSERT_TRUE(DesktopNotificationCommands::FromHex("4D6b", out));
  EXPECT_EQ(out, "Mk");
}

}  // namespace
