#include <gtest/gtest.h>

#include "game/Scene/GameSceneFixture.h"
#include "Scripts/Audio/AudioManager.h"
#include "Scripts/MainMenuUI/BattleMenuController.h"

namespace {

// A ready chest tapped open and its first prize tapped at once, before the
// lid's moment in the chest's appearance: the chest still sounds its opening.
class ChestOpenSound : public GameSceneFixture {};

TEST_F(ChestOpenSound, AnEarlyTapStillPlaysTheChestOpening) {
  PresetTutorialDone();
  engine::StoredSettings::instance().SetInt("NotificationsPermission", 2);
  Launch();
  ASSERT_TRUE(gm().AddChest().has_value());
  gm().SetChestOpenTime(0, static_cast<std::int64_t>(kWallClock) - 10);
  engine::StoredSettings::instance().SetInt("ChestRunning_0", 1);
  scene().FindObjectOfType<MainMenuUI::BattleMenuController>(true)->PopulateChests();
  RunFor(0.5f);
  Tap("ChestSlot_0");
  RunUntil([&] { return Shown("NextPrizeArea"); }, 2);
  Tap("NextPrizeArea");
  Frames(2);
  ASSERT_NE(Audio::AudioManager::instance(), nullptr);
  EXPECT_EQ(Audio::AudioManager::instance()->lastEffect(), "ChestOpen");
}

}  // namespace
