#include <gtest/gtest.h>

#include <vector>

#include "BattleHudFixture.h"
#include "Scripts/EnemyScripts/EnemyController.h"
#include "Scripts/EnemyScripts/EnemySpawnerController.h"
#include "Scripts/WarriorScripts/WarriorsTowerController.h"
#include "Scripts/GameManager/TierMarks.h"
#include "Scripts/GameManager/WarriorDeckSlotController.h"
#include "Scripts/InGameUI/PauseMenuPopUpController.h"
#include "Scripts/Utilities/StoredSettingsForms.h"
#include "Scripts/Utilities/StringUtilities.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using InGameUI::InGameMenuController;

std::string TextOf(engine::GameObject* object) {
  auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : "<no text>";
}

class HudTest : public BattleHudFixture {
 protected:
  // Holds the summon button down for `frames` frames (the release is left to the test).
  void Hold(int frames) {
    ASSERT_TRUE(events().SendPointerDown(Named("SummonButton")));
    Frames(frames);
  }
};

// Where automatic summoning is allowed, a hold of exactly the long-press time
// switches it on once, and the release that follows does not switch it off.
// Elsewhere holding does nothing and the hint stays hidden.
TEST_F(HudTest, LongPressSwitchesAutomaticSummoningOnExactlyAtTheThreshold) {
  struct Case {
    int difficulty;
    bool allowed;
  };
  for (const Case c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.difficulty);
    SetUp();
    gm().SetCurrentDifficultyLevel(c.difficulty);
    StartBattle();
    gm().SetCurrentFood(0);  // no summon interferes with the hold
    EXPECT_EQ(Named("AutoSummonHint")->activeSelf(), c.allowed);
    EXPECT_EQ(TextOf(Named("AutoSummonText")), "HOLD FOR AUTO");

    const int threshold = static_cast<int>(hud().LongPressDuration * 60 + 0.5f);
    engine::Debug::Capture log;
    Hold(threshold - 1);
    EXPECT_FALSE(hud().autoSummonActive());
    Frames(1);
    EXPECT_EQ(hud().autoSummonActive(), c.allowed);
    EXPECT_EQ(log.Contains("SetAutoSummonState: True"), c.allowed);
    Frames(threshold);  // holding on does not trigger a second time
    events().SendPointerUp(Named("SummonButton"));
    Frames(2);

    EXPECT_EQ(hud().autoSummonActive(), c.allowed);
    EXPECT_EQ(Named("SummonButton")->activeSelf(), !c.allowed);
    EXPECT_EQ(Named("AutoSummonButton")->activeSelf(), c.allowed);
    EXPECT_EQ(TextOf(Named("AutoSummonText")), c.allowed ? "TAP TO STOP AUTO" : "HOLD FOR AUTO");
    int onSwitches = 0;
    for (const auto& line : log.lines()) onSwitches += line.text == "SetAutoSummonState: True";
    EXPECT_EQ(onSwitches, c.allowed ? 1 : 0);
    TearDown();
  }
}

// Automatic summoning starts the next summon in the frame after the last one
// ended, for as long as food lasts; it keeps going while paused and stops on
// a tap of the automatic button.
TEST_F(HudTest, AutomaticSummoningFollowsEachSummonUntilFoodRunsOut) {
  gm().SetCurrentDifficultyLevel(2);
  StartBattle();
  gm().PauseGame();  // units stand still, so no kill pays food meanwhile
  gm().SetCurrentFood(4 * cost());
  gm().isHireNewWarriorAvailable = true;
  hud().SetAutoSummonState(true);

  std::vector<int> startFrames;
  int lastCounter = gm().hireWarriorCounter();
  int endFrame = -1;
  for (int frame = 0; frame < 6 * 60; ++frame) {
    Frames(1);
    if (gm().hireWarriorCounter() != lastCounter) {
      EXPECT_EQ(gm().hireWarriorCounter(), lastCounter + 1) << "two summons in one frame";
      lastCounter = gm().hireWarriorCounter();
      startFrames.push_back(frame);
      if (endFrame >= 0) {
        EXPECT_EQ(frame, endFrame + 1) << "the next summon waited";
      }
      endFrame = -1;
    }
    if (endFrame < 0 && gm().isHireNewWarriorAvailable) endFrame = frame;
  }
  ASSERT_EQ(startFrames.size(), 4u);
  EXPECT_EQ(gm().CurrentFood(), 0);
  // Each summon takes the same time, so they follow at one cadence.
  for (size_t i = 2; i < startFrames.size(); ++i) {
    EXPECT_EQ(startFrames[i] - startFrames[i - 1], startFrames[1] - startFrames[0]);
  }

  // A tap on the automatic button ends it: more food buys nothing by itself.
  EXPECT_TRUE(Click("AutoSummonButton"));
  EXPECT_FALSE(hud().autoSummonActive());
  EXPECT_TRUE(Named("SummonButton")->activeSelf());
  gm().SetCurrentFood(10 * cost());
  Seconds(2);
  EXPECT_EQ(gm().hireWarriorCounter(), 4);
}

// With every slot taken, automatic summoning pays for one failing summon, then
// switches itself off and the popup asks for a sale; food is no longer drained.
TEST_F(HudTest, AutomaticSummoningStopsWhenNoSlotHasRoom) {
  gm().SetCurrentDifficultyLevel(2);
  StartBattle();
  gm().PauseGame();  // units stand still, so no kill pays food meanwhile
  for (auto* slot : gm().warriorDeckSlotControllersList) slot->SetWarriorCard("warrior_1_epic", 1);
  gm().SetCurrentFood(10 * cost());
  hud().SetAutoSummonState(true);

  Seconds(6);
  EXPECT_EQ(gm().hireWarriorCounter(), 1);
  EXPECT_EQ(gm().CurrentFood(), 9 * cost());
  EXPECT_FALSE(hud().autoSummonActive());
  EXPECT_TRUE(Named("SummonButton")->activeSelf());
  EXPECT_FALSE(Named("AutoSummonButton")->activeSelf());
  EXPECT_EQ(TextOf(Named("AutoSummonText")), "HOLD FOR AUTO");
  EXPECT_EQ(TextOf(Named("NoHireWarriorText")), "Sell a warrior to summon again!");
}

// The summon button shows the active faces exactly when food covers the
// price; a tap with exactly the price pays it and summons, one food less only warns.
TEST_F(HudTest, SummonButtonFacesAndTapFollowTheFood) {
  StartBattle();
  gm().PauseGame();
  EXPECT_EQ(TextOf(Named("HireWarriorFoodCost_Text")),
            Utilities::StringUtilities::intToVisualString(gm().generalData["Gameplay"]["HireWarriorFoodCost"].AsInt(), "n0"));

  for (const int food : {cost() - 1, cost()}) {
    SCOPED_TRACE(food);
    const bool affordable = food >= cost();
    gm().SetCurrentFood(food);
    Frames(1);
    EXPECT_EQ(hud().HireWarriorButtonImage->sprite,
              affordable ? hud().HireWarriorButtonSpriteActive : hud().HireWarriorButtonSpriteInactive);
    EXPECT_EQ(hud().HireWarriorButtonImagePressed->sprite,
              affordable ? hud().HireWarriorButtonSpritePressedActive : hud().HireWarriorButtonSpritePressedInactive);

    engine::Debug::Capture log;
    const int before = gm().hireWarriorCounter();
    EXPECT_TRUE(Click("SummonButton"));
    EXPECT_EQ(gm().hireWarriorCounter(), before + (affordable ? 1 : 0));
    EXPECT_EQ(gm().CurrentFood(), affordable ? 0 : food);
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "Not enough food to hire a warrior!"), !affordable);
    Seconds(1);
  }
  EXPECT_NE(hud().HireWarriorButtonSpriteActive, hud().HireWarriorButtonSpriteInactive);

  gm().SetCurrentFood(1250);
  Frames(1);
  EXPECT_EQ(TextOf(Named("CurrentFood_Text")), "1,250");

  // A second tap while a summon runs is refused.
  gm().SetCurrentFood(2 * cost());
  ASSERT_TRUE(Click("SummonButton"));
  engine::Debug::Capture log;
  Click("SummonButton");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Hiring new warrior is not available!"));
  EXPECT_EQ(gm().CurrentFood(), cost());
}

// A summon that finds no free slot shows the matching advice; the advice is
// hidden again on the way back to the menu.
TEST_F(HudTest, FailedSummonShowsMergeOrSellAdvice) {
  StartBattle();
  for (const bool canMerge : {true, false}) {
    gm().OnFailedToHireWarrior.Invoke(canMerge);
    EXPECT_TRUE(Named("SellWarriorToHirePopup")->activeSelf());
    EXPECT_EQ(TextOf(Named("NoHireWarriorText")),
              canMerge ? "Merge warriors to summon again!" : "Sell a warrior to summon again!");
  }
  gm().ReturnToMainMenu();
  Seconds(1);
  EXPECT_FALSE(Named("SellWarriorToHirePopup")->activeSelf());
}

// The full slots path of a real summon ends in the sell advice and the failed effect.
TEST_F(HudTest, SummonWithEverySlotTakenShowsTheFailedEffect) {
  StartBattle();
  gm().PauseGame();
  for (auto* slot : gm().warriorDeckSlotControllersList) slot->SetWarriorCard("warrior_1_epic", 1);
  gm().SetCurrentFood(cost());
  ASSERT_TRUE(Click("SummonButton"));
  bool effectSeen = false;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    effectSeen = effectSeen || Named("HireWarriorFailedEffect")->activeSelf();
  }
  EXPECT_TRUE(effectSeen);
  EXPECT_EQ(TextOf(Named("NoHireWarriorText")), "Sell a warrior to summon again!");
}

// The summon's result card wears the drawn warrior's tier mark for the
// moment it shows, never during the shuffle and never over a hidden card:
// when the card lands on a slot, and when no slot has room for it.
TEST_F(HudTest, SummonResultCardWearsTheDrawnTiersMark) {
  struct Case {
    const char* what;
    bool slotsFull;
  };
  for (const Case c : {Case{"a slot has room", false}, Case{"every slot is taken", true}}) {
    SCOPED_TRACE(c.what);
    StartBattle();
    gm().PauseGame();
    if (c.slotsFull) {
      for (auto* slot : gm().warriorDeckSlotControllersList) slot->SetWarriorCard("warrior_1_epic", 1);
    }
    gm().SetCurrentFood(cost());
    engine::Transform* badgeAt = hud().HireWarriorSlotImage->transform().Find("TierMark");
    ASSERT_NE(badgeAt, nullptr);
    engine::GameObject* badge = &badgeAt->gameObject();
    EXPECT_FALSE(badge->activeInHierarchy());
    ASSERT_TRUE(Click("SummonButton"));
    int shownFrames = 0, runs = 0;
    bool wasShown = false;
    for (int i = 0; i < 90; ++i) {
      Frames(1);
      const bool shown = badge->activeInHierarchy();
      if (shown) {
        ++shownFrames;
        EXPECT_TRUE(hud().HireWarriorSlotImage->enabled()) << "frame " << i;
        EXPECT_EQ(TextOf(&badge->transform().Find("TierMarkText")->gameObject()),
                  GameManager::TierMarks::Of(GameManager::WarriorTier::Common));
      }
      runs += shown && !wasShown;
      wasShown = shown;
    }
    EXPECT_EQ(runs, 1);
    // The 0.25 s of the result, not the shuffle before it.
    const int resultFrames = static_cast<int>(GameManager::GameManagerController::kChosenCardSeconds * 60);
    EXPECT_GE(shownFrames, resultFrames - 1);
    EXPECT_LE(shownFrames, resultFrames + 2);
    EXPECT_FALSE(badge->activeInHierarchy());
    gm().ResumeGame();
    gm().WinGame();
    for (int i = 0; i < 600 && !Named("CollectButton")->activeInHierarchy(); ++i) Frames(1);
    ASSERT_TRUE(Click("CollectButton"));
    Seconds(1);
  }
}

// A summon paid for just before the battle ends is dropped: its card never
// lands on the slots the end cleared (nor on the slots of a won battle under
// its popup), and the next battle summons as usual.
TEST_F(HudTest, SummonStillShufflingWhenTheBattleEndsIsDropped) {
  enum class Ending { Surrender, BossKilled, TowerFalls };
  for (const Ending ending : {Ending::Surrender, Ending::BossKilled, Ending::TowerFalls}) {
    SCOPED_TRACE(static_cast<int>(ending));
    StartBattle();
    Seconds(1);
    gm().SetCurrentFood(cost());
    ASSERT_TRUE(Click("SummonButton"));
    Frames(3);
    ASSERT_FALSE(gm().isHireNewWarriorAvailable) << "the shuffle runs";
    switch (ending) {
      case Ending::Surrender:
        ASSERT_TRUE(Click("PauseButton"));
        ASSERT_TRUE(Click("SurrenderButton"));
        ASSERT_TRUE(Click("ConfirmSurrenderButton"));
        break;
      case Ending::BossKilled:
        ASSERT_NE(gm().enemySpawnerControllerInst->boss(), nullptr);
        gm().enemySpawnerControllerInst->boss()->Damage(1e9f);
        break;
      case Ending::TowerFalls:
        gm().warriorsTowerControllerInst->Damage(1e9f);
        break;
    }
    Seconds(1);
    for (auto* slot : gm().warriorDeckSlotControllersList) EXPECT_TRUE(slot->isEmpty());
    EXPECT_TRUE(gm().isHireNewWarriorAvailable);
    if (ending != Ending::Surrender) {
      // The end popup (two seconds after the fall), its chest shuffle, then Collect.
      for (int i = 0; i < 600 && !Named("CollectButton")->activeInHierarchy(); ++i) Frames(1);
      ASSERT_TRUE(Click("CollectButton"));
    }
    Seconds(1);
    ASSERT_TRUE(gm().MainMenuHolder->activeSelf());
  }
  // The summon lock was given back: the next battle's summon lands.
  StartBattle();
  gm().SetCurrentFood(cost());
  ASSERT_TRUE(Click("SummonButton"));
  Seconds(1);
  EXPECT_FALSE(gm().warriorDeckSlotControllersList.front()->isEmpty());
}

// The pause button, the back key and the application's pause notice pause the
// battle and open the popup; resume closes it.
TEST_F(HudTest, PauseAndResume) {
  StartBattle();
  enum class Way { Button, BackKey };
  for (const Way way : {Way::Button, Way::BackKey}) {
    if (way == Way::Button) {
      EXPECT_TRUE(Click("PauseButton"));
    } else {
      engine::Input::PressKey(engine::Key::Escape);
      Frames(1);
      engine::Input::ReleaseKey(engine::Key::Escape);
    }
    EXPECT_TRUE(gm().isGamePaused);
    EXPECT_TRUE(Named("PauseMenuPopUpHolder")->activeSelf());
    Frames(30);
    EXPECT_TRUE(gm().isGamePaused);
    EXPECT_TRUE(Click("ResumeButton"));
    EXPECT_FALSE(gm().isGamePaused);
    EXPECT_FALSE(Named("PauseMenuPopUpHolder")->activeSelf());
    Frames(2);
  }
}

// Surrender asks first, then returns to the menu at once, without popup or battle end, and adds
// the battle's time to the total exactly once.
TEST_F(HudTest, SurrenderAddsTheBattleTimeOnce) {
  StartBattle();
  int ended = 0;
  gm().OnBattleEnded.Subscribe([&] { ++ended; });
  Seconds(3);
  ASSERT_TRUE(Click("PauseButton"));
  const float battleTime = gm().battleTimer();
  ASSERT_GT(battleTime, 2.5f);
  // Asked first: the battle goes on until the player confirms.
  ASSERT_TRUE(Click("SurrenderButton"));
  EXPECT_TRUE(gm().hasBattleStarted);
  ASSERT_TRUE(Click("KeepFightingButton"));
  EXPECT_TRUE(gm().hasBattleStarted);
  EXPECT_TRUE(gm().isGamePaused) << "back on the pause popup";
  ASSERT_TRUE(Click("SurrenderButton"));
  ASSERT_TRUE(Click("ConfirmSurrenderButton"));
  EXPECT_FLOAT_EQ(gm().TotalBattleTime(), battleTime);
  EXPECT_FALSE(gm().hasBattleStarted);
  EXPECT_FALSE(gm().isGamePaused);
  EXPECT_FALSE(Named("PauseMenuPopUpHolder")->activeSelf());
  Seconds(2);
  EXPECT_FLOAT_EQ(gm().TotalBattleTime(), battleTime);
  EXPECT_EQ(ended, 0);
  EXPECT_FALSE(Named("GameOverPopUp")->activeSelf());
  EXPECT_FALSE(gm().InGameMenuHolder->activeSelf());
  EXPECT_TRUE(gm().MainMenuHolder->activeSelf());
}

// The switches flip the stored settings and show them; reopening shows the stored state.
TEST_F(HudTest, PauseSwitchesStoreSoundAndMusic) {
  StartBattle();
  ASSERT_TRUE(Click("PauseButton"));
  auto* popup = Named("PauseMenuPopUpHolder")->GetComponent<InGameUI::PauseMenuPopUpController>();
  EXPECT_EQ(popup->SettingsSoundAnimator->currentState(), "On");
  ASSERT_TRUE(Click("SoundSwitch"));
  EXPECT_FALSE(Utilities::StoredSettingsForms::GetBool("SoundEffects", true));
  EXPECT_TRUE(Utilities::StoredSettingsForms::GetBool("Music", true));
  Frames(30);
  EXPECT_EQ(popup->SettingsSoundAnimator->currentState(), "Off");
  EXPECT_EQ(popup->SettingsMusicAnimator->currentState(), "On");

  ASSERT_TRUE(Click("MusicSwitch"));
  ASSERT_TRUE(Click("ResumeButton"));
  ASSERT_TRUE(Click("PauseButton"));
  EXPECT_EQ(popup->SettingsSoundAnimator->currentState(), "Off");
  EXPECT_EQ(popup->SettingsMusicAnimator->currentState(), "Off");
  EXPECT_FALSE(Utilities::StoredSettingsForms::GetBool("Music", true));
}

// The spawner's wave texts reach the announcement; a battle start resets it.
TEST_F(HudTest, WaveAnnouncementFollowsTheSpawner) {
  StartBattle();
  gm().enemySpawnerControllerInst->UpdateWaveText("Boss Wave");
  EXPECT_TRUE(Named("WaveAnnouncement")->activeSelf());
  EXPECT_EQ(TextOf(Named("waveText")), "Boss Wave");
  gm().enemySpawnerControllerInst->ResetWaveText();
  EXPECT_FALSE(Named("WaveAnnouncement")->activeSelf());
  EXPECT_EQ(TextOf(Named("waveText")), "Wave 1");
}

// The tutorial's forced warrior is what the next summon yields, until cleared.
TEST_F(HudTest, ForcedWarriorGoesToTheSummon) {
  StartBattle();
  gm().PauseGame();
  hud().SetForcedRandomWarrior(GameManager::AllWarriorsEnum::warrior_4_rare, true);
  gm().SetCurrentFood(cost());
  ASSERT_TRUE(Click("SummonButton"));
  Seconds(1);
  EXPECT_EQ(gm().warriorDeckSlotControllersList.front()->warriorID, "warrior_4_rare");
  hud().ClearForcedWarrior();
  EXPECT_EQ(hud()._forcedRandomWarrior, GameManager::AllWarriorsEnum::none);
}

}  // namespace
