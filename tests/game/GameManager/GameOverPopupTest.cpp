#include <gtest/gtest.h>

#include <string>

#include "../InGameUI/BattleHudFixture.h"
#include "Scripts/EnemyScripts/EnemyController.h"
#include "Scripts/GameManager/GameOverPopUpController.h"
#include "Scripts/GameManager/TierMarks.h"
#include "Scripts/Utilities/StoredSettingsForms.h"
#include "Scripts/Utilities/StringUtilities.h"
#include "Scripts/WarriorScripts/WarriorsTowerController.h"
#include "engine/core/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using GameManager::GameManagerController;
using GameManager::GameOverPopUpController;

class GameOverPopupTest : public BattleHudFixture {
 protected:
  GameOverPopUpController& popup() { return *gm().gameOverPopUpControllerInst; }
  bool Shown(const char* name) { return Named(name)->activeInHierarchy(); }
  static engine::Vector2 Centre(engine::GameObject* object) {
    const engine::Rect r = engine::RectTransform::Of(*object)->worldRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  int TakenSlots() {
    int taken = 0;
    for (int i = 0; i < GameManagerController::CHESTS_COUNT; ++i) taken += !gm().IsChestSlotFree(i);
    return taken;
  }
  // The tower falls; the lost battle ends two seconds later.
  void LoseBattle() {
    gm().warriorsTowerControllerInst->Damage(1e9f);
    Seconds(GameManagerController::kTowerDestroyedEndDelay + 0.2f);
  }
};

// A won battle puts a chest in the first free slot and shuffles the chest
// pictures before revealing it; the collect button waits for the reveal. A
// second end of battle while the popup is open hands out nothing more.
TEST_F(GameOverPopupTest, WinShufflesThenRevealsTheNewChest) {
  StartBattle();
  const auto ticksBefore = engine::Haptics::playCount();
  gm().WinGame();
  ASSERT_TRUE(Shown("GameOverPopUp"));
  EXPECT_TRUE(Shown("ChestShowParent"));
  EXPECT_FALSE(Shown("NoChestParent"));
  EXPECT_FALSE(Shown("NoWarriorsSummoned"));
  EXPECT_FALSE(Shown("CollectButton"));
  EXPECT_FALSE(Shown("RewardChestFinalImage"));
  EXPECT_FALSE(popup().RewardChestTierMarkText->gameObject().activeInHierarchy()) << "no mark before the reveal";
  ASSERT_EQ(TakenSlots(), 1);

  popup().ShowGameOverPopUp(true);  // the guard: still one chest
  EXPECT_EQ(TakenSlots(), 1);

  Seconds(popup().SpriteRotationDuration - 0.1f);
  EXPECT_FALSE(Shown("CollectButton"));
  Seconds(0.3f);
  EXPECT_TRUE(Shown("CollectButton"));
  EXPECT_TRUE(Shown("RewardChestFinalImage"));
  EXPECT_FALSE(popup().RewardChestImage->enabled());
  // 2 s at 0.25 s per picture: eight picture changes, then the reveal.
  if (engine::Haptics::enabled()) {
    EXPECT_EQ(engine::Haptics::playCount() - ticksBefore, 8u + 1u);
    EXPECT_EQ(engine::Haptics::lastPlayed(), popup().EndOfShuffleHaptic);
  }
  EXPECT_EQ(popup().RewardChestFinalImage->sprite, GameManagerController::GetChestSprite(gm().GetChestTypeFromSlot(0), false));
  // The revealed chest wears its tier's mark.
  ASSERT_NE(popup().RewardChestTierMarkText, nullptr);
  EXPECT_TRUE(popup().RewardChestTierMarkText->gameObject().activeInHierarchy());
  EXPECT_EQ(popup().RewardChestTierMarkText->text(), GameManager::TierMarks::Of(gm().GetChestTypeFromSlot(0)));
}

// With every chest slot taken the popup says so at once and offers collecting.
TEST_F(GameOverPopupTest, FullSlotsShowNoChestAndTheCollectButtonAtOnce) {
  for (int i = 0; i < GameManagerController::CHESTS_COUNT; ++i) gm().SetChestSlotTaken(i, true);
  StartBattle();
  engine::Debug::Capture log;
  gm().WinGame();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No free chest slot available"));
  EXPECT_TRUE(Shown("NoChestParent"));
  EXPECT_FALSE(Shown("ChestShowParent"));
  EXPECT_FALSE(Shown("RewardChestImage"));
  EXPECT_TRUE(Shown("CollectButton"));
}

// A lost battle offers a chest exactly when a summon ran in it.
TEST_F(GameOverPopupTest, LossOffersAChestOnlyAfterASummon) {
  for (const bool summoned : {false, true}) {
    SCOPED_TRACE(summoned);
    SetUp();
    StartBattle();
    if (summoned) {
      gm().SetCurrentFood(cost());
      ASSERT_TRUE(Click("SummonButton"));
    }
    LoseBattle();
    ASSERT_TRUE(Shown("GameOverPopUp"));
    EXPECT_EQ(Shown("NoWarriorsSummoned"), !summoned);
    EXPECT_EQ(Shown("ChestShowParent"), summoned);
    EXPECT_FALSE(Shown("NoChestParent"));
    EXPECT_EQ(TakenSlots(), summoned ? 1 : 0);
    TearDown();
  }
}

// Each popup starts afresh: a full-slots popup that hid the shuffle picture
// does not leave the next chest shuffling an invisible picture, and a loss
// without summons shows no chest of an earlier battle. The title and its
// colour tell a win from a loss.
TEST_F(GameOverPopupTest, EachPopupStartsAfreshAndNamesTheOutcome) {
  const auto title = [&] { return Named("GameOverPopUp")->transform().FindDeep("Title")->gameObject().GetComponent<engine::Text>(); };
  const auto collect = [&] {
    for (int i = 0; i < 300 && !Shown("CollectButton"); ++i) Frames(1);
    ASSERT_TRUE(Click("CollectButton"));
    Seconds(1);
  };
  struct Battle {
    const char* what;
    bool slotsFull, win, summon;
    bool chestShown;
  };
  const Battle battles[] = {
      {"win, every chest slot full", true, true, false, false},
      {"win with a free slot", false, true, false, true},
      {"loss without summons", false, false, false, false},
      {"loss after a summon", false, false, true, true},
  };
  for (const Battle& b : battles) {
    SCOPED_TRACE(b.what);
    for (int i = 0; i < GameManagerController::CHESTS_COUNT; ++i) gm().SetChestSlotTaken(i, b.slotsFull);
    StartBattle();
    Seconds(5);  // chests come at most one per five seconds
    if (b.summon) {
      gm().SetCurrentFood(cost());
      ASSERT_TRUE(Click("SummonButton"));
      Seconds(1);
    }
    if (b.win) {
      gm().WinGame();
    } else {
      LoseBattle();
    }
    ASSERT_TRUE(Shown("GameOverPopUp"));
    EXPECT_EQ(title()->text(), b.win ? "VICTORY!" : "DEFEAT");
    EXPECT_EQ(title()->color, b.win ? popup().VictoryColor : popup().DefeatColor);
    EXPECT_NE(popup().VictoryColor, popup().DefeatColor);
    EXPECT_EQ(popup().shownChest().has_value(), b.chestShown);
    EXPECT_EQ(Shown("NewChestLabel"), b.chestShown);
    // The picture shuffles visibly whenever a chest was added.
    EXPECT_EQ(Shown("RewardChestImage"), b.chestShown);
    if (b.chestShown) {
      EXPECT_TRUE(popup().RewardChestImage->enabled());
    }
    collect();
  }
}

// A finger on the pause button in the frame the boss falls: the pause comes
// first, the win right after it. The result takes over the screen: the pause
// popup closes with the battle, the battle no longer stands paused, the
// pause button opens nothing more, and nothing of it returns with the next battle.
TEST_F(GameOverPopupTest, PauseTappedAsTheBossFallsGivesWayToTheResult) {
  StartBattle();
  Seconds(1);
  engine::GameObject* bossObject = scene_->FindWithTag("Enemy_Boss");
  ASSERT_NE(bossObject, nullptr);
  auto* boss = bossObject->GetComponent<EnemyScripts::EnemyController>();
  ASSERT_NE(boss, nullptr);

  const engine::Vector2 pause = Centre(Named("PauseButton"));
  ASSERT_EQ(events().RaycastTop(pause), Named("PauseButton"));
  events().PointerDown(pause);
  events().PointerUp(pause);
  boss->Damage(1e9f);
  Frames(1);
  ASSERT_TRUE(Shown("GameOverPopUp"));
  EXPECT_FALSE(Shown("PauseMenuPopUpHolder"));
  EXPECT_FALSE(gm().isGamePaused);

  // Whatever would still reach the pause button now (the back key, the
  // application's pause notice, a tap that slips past) opens nothing.
  hud().PauseButtonClicked();
  engine::AppEvents::NotifyPause(true);
  engine::Input::PressKey(engine::Key::Escape);
  Frames(1);
  engine::Input::ReleaseKey(engine::Key::Escape);
  Frames(1);
  EXPECT_FALSE(Shown("PauseMenuPopUpHolder"));
  EXPECT_FALSE(gm().isGamePaused);

  Seconds(popup().SpriteRotationDuration + 0.2f);
  const engine::Vector2 collect = Centre(Named("CollectButton"));
  ASSERT_EQ(events().RaycastTop(collect), Named("CollectButton"));
  events().PointerDown(collect);
  events().PointerUp(collect);
  Seconds(1);
  EXPECT_TRUE(gm().MainMenuHolder->activeSelf());
  EXPECT_FALSE(Named("PauseMenuPopUpHolder")->activeSelf());
  EXPECT_FALSE(gm().isGamePaused);
}

// The gem figures of the battle (the HUD's gem pill, then the result) count
// the gems the kills brought, as the player's own gem count grows by them:
// a drop of two gems reads 2, not one drop. Each battle counts afresh.
TEST_F(GameOverPopupTest, GemFiguresShowTheGemsTheBattleBrought) {
  // Both names are the battle HUD's own (the main menu has a gem pill too).
  const auto text = [&](const char* name) {
    return gm().InGameMenuHolder->transform().FindDeep(name)->gameObject().GetComponent<engine::Text>()->text();
  };
  const auto shown = [](std::int64_t gems) { return Utilities::StringUtilities::longToVisualStringAbbreviated(gems); };
  const std::int64_t perDrop = gm().generalData["Gameplay"]["GemsToDropBattleAfterTimer"].AsInt();
  const float gemTimer = gm().generalData["Gameplay"]["GemsBattleTimerSeconds"].AsFloat();
  ASSERT_GT(perDrop, 1) << "a drop of one gem cannot tell gems from drops";

  for (int battle = 0; battle < 2; ++battle) {
    SCOPED_TRACE("battle " + std::to_string(battle));
    StartBattle();
    const std::int64_t gemsBefore = gm().Gems();
    // The first enemy of the waves falls and drops gems; the boss falls
    // right after it, while the gem timer still runs, and drops none.
    engine::GameObject* enemy = nullptr;
    for (int i = 0; i < 60 * 60 && !(enemy = scene_->FindWithTag("Enemy")); ++i) Frames(1);
    ASSERT_NE(enemy, nullptr) << "no enemy came";
    enemy->GetComponent<EnemyScripts::EnemyController>()->Damage(1e9f);
    Frames(1);
    ASSERT_EQ(gm().Gems(), gemsBefore + perDrop);
    EXPECT_EQ(text("CurrentGemsText"), shown(perDrop));

    scene_->FindWithTag("Enemy_Boss")->GetComponent<EnemyScripts::EnemyController>()->Damage(1e9f);
    Frames(1);
    ASSERT_TRUE(Shown("GameOverPopUp"));
    ASSERT_EQ(gm().Gems(), gemsBefore + perDrop);
    EXPECT_EQ(text("GemsText"), shown(perDrop));

    Seconds(popup().SpriteRotationDuration + 0.2f);
    ASSERT_TRUE(Click("CollectButton"));
    // The next battle's first kill finds the gem timer over.
    Seconds(gemTimer + 1);
  }
}

// Collect pays the battle's coins into the player's coins and goes back to the menu.
TEST_F(GameOverPopupTest, CollectPaysTheBattleCoinsAndReturnsToTheMenu) {
  StartBattle();
  const std::int64_t coins = gm().CurrentCoins();
  gm().SetCurrentGameplayCoins(1234);
  int returned = 0;
  gm().OnReturnToMainMenu.Subscribe([&] { ++returned; });
  gm().WinGame();
  EXPECT_EQ(Named("gameplayCoinsText")->GetComponent<engine::Text>()->text(),
            Utilities::StringUtilities::longToVisualStringAbbreviated(1234));
  Seconds(popup().SpriteRotationDuration + 0.2f);

  ASSERT_TRUE(Click("CollectButton"));
  EXPECT_EQ(gm().CurrentCoins(), coins + 1234);
  EXPECT_EQ(Utilities::StoredSettingsForms::GetLong("CurrentCoins"), coins + 1234);
  EXPECT_EQ(gm().CurrentGameplayCoins(), 0);
  EXPECT_FALSE(Shown("GameOverPopUp"));
  Seconds(1);
  EXPECT_EQ(returned, 1);
  EXPECT_TRUE(gm().MainMenuHolder->activeSelf());
  EXPECT_FALSE(gm().InGameMenuHolder->activeSelf());
  EXPECT_EQ(TakenSlots(), 1);  // the chest waits in its slot
  EXPECT_FALSE(Utilities::StoredSettingsForms::HasLong("OwedBattleCoins"));
}

// The coins an open end popup shows are stored as owed: a game that ends
// before Collect (a kill, a closed window) pays them at its next start, once.
TEST_F(GameOverPopupTest, CoinsOfAPopupNeverCollectedArePaidAtTheNextStart) {
  StartBattle();
  gm().SetCurrentGameplayCoins(1234);
  gm().WinGame();
  const std::int64_t coins = gm().CurrentCoins();
  ASSERT_TRUE(Shown("GameOverPopUp"));
  EXPECT_EQ(Utilities::StoredSettingsForms::GetLong("OwedBattleCoins"), 1234);

  for (int start = 0; start < 2; ++start) {
    scene_.reset();
    engine::Time::Reset();
    scene_ = std::make_unique<engine::Scene>();
    Scene::BuildGameScene(*scene_);
    for (int i = 0; i < 10 && !gm().isDataLoaded; ++i) Frames(1);
    ASSERT_TRUE(gm().isDataLoaded);
    EXPECT_EQ(gm().CurrentCoins(), coins + 1234) << "start " << start;
    EXPECT_EQ(Utilities::StoredSettingsForms::GetLong("CurrentCoins"), coins + 1234);
    EXPECT_FALSE(Utilities::StoredSettingsForms::HasLong("OwedBattleCoins"));
  }
}

}  // namespace
