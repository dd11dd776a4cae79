/*
 * Drives the main menu's tabs by tapping their buttons and follows one cross-fade there and back.
 * During a fade both menus are shown, the touch blocker is up and further taps change nothing;
 * afterwards only the new tab's menu remains.
 */
#include <gtest/gtest.h>

#include "ArdenwickPlugins/SimpleMainMenu/MainMenuSimpleController.h"
#include "game/MainMenuUI/MainMenuFixture.h"

namespace {

using SimpleMainMenu::MainMenuSimpleController;

class MenuTabs : public MainMenuFixture {};

TEST_F(MenuTabs, SwitchingCrossFadesBehindATouchBlocker) {
  LaunchPlayer();
  MainMenuSimpleController& tabs = *MainMenuSimpleController::instance;
  EXPECT_TRUE(Shown("BattleMenu"));
  EXPECT_FALSE(Shown("UpgradeWarriorsMenu"));
  EXPECT_TRUE(Shown("MainMenuSwitchButton/activeObject"));
  EXPECT_TRUE(Shown("UpgradeSectionButton/inactiveObject"));

  // The open tab's button does nothing.
  ASSERT_TRUE(Tap("MainMenuSwitchButton"));
  EXPECT_FALSE(tabs.isMenuFading);
  EXPECT_FALSE(Shown("blockTouchPanel"));

  ASSERT_TRUE(Tap("UpgradeSectionButton"));
  EXPECT_TRUE(tabs.isMenuFading);
  EXPECT_TRUE(Shown("blockTouchPanel"));
  EXPECT_TRUE(Shown("UpgradeWarriorsMenu"));
  EXPECT_TRUE(Shown("BattleMenu"));  // fading out
  EXPECT_TRUE(Shown("UpgradeSectionButton/activeObject"));

  // A click during the fade is ignored.
  Seconds(0.25f);
  // Tap succeeds even though the menu ignores the click, so its result does not tell whether a
  // switch began.
  ASSERT_TRUE(Tap("MainMenuSwitchButton"));
  EXPECT_TRUE(Shown("UpgradeSectionButton/activeObject"));
  EXPECT_FALSE(Shown("MainMenuSwitchButton/activeObject"));

  // Together with the 0.25 s above this makes 0.55 s since the tap, enough for the fade to end
  // only if the ignored click did not restart it.
  Seconds(0.3f);
  EXPECT_FALSE(tabs.isMenuFading);
  EXPECT_FALSE(Shown("blockTouchPanel"));
  EXPECT_FALSE(Shown("BattleMenu"));
  EXPECT_TRUE(Shown("UpgradeWarriorsMenu"));
  EXPECT_TRUE(tabs.lastMenuToCloseIndex.empty());

  // And back.
  ASSERT_TRUE(Tap("MainMenuSwitchButton"));
  Seconds(0.6f);
  EXPECT_TRUE(Shown("BattleMenu"));
  EXPECT_FALSE(Shown("UpgradeWarriorsMenu"));
  EXPECT_TRUE(Shown("MainMenuSwitchButton/activeObject"));
}

}  // namespace
