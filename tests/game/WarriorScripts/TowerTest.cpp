/*
 * Tests the warriors' tower from reset to fall: its health by level, the bar and number that show
 * it, the shield, and the end of the battle. The fixture wires a tower by hand to an animator, a
 * health bar and a game manager, which finds it through its own pointer. Level and tutorial state
 * take effect through ResetTower, directly or by way of StartGame, and Damage then changes shield,
 * health and display. The battle ends only after a delay, so that test steps the scene to let the
 * time pass.
 */
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "Scripts/WarriorScripts/WarriorsTowerController.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/json/JsonDocument.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/StoredSettings.h"
#include "engine/ui/Text.h"

namespace {

using GameManager::GameManagerController;
using WarriorScripts::WarriorsTowerController;

// A tower built as the battlefield builds it, with a game manager whose
// tower statistics are 1000 health plus 250 per level.
class TowerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::StoredSettings::instance().DeleteAll();
    // Before the tutorial is done the tower has a fixed 5000 health, which would hide the
    // statistics set below.
    Tutorial::TutorialController::SetIsTutorialDone(true);
    scene_ = std::make_unique<engine::Scene>();
    gm = scene_->CreateGameObject("GameManager")->AddComponent<GameManagerController>();
    gm->SetEnabled(false);
    const nlohmann::ordered_json general = {
        {"Worlds", 4},
        {"Gameplay", {{"StartFood", 100}, {"MaxDifficultyLevel", 3},
                      {"PlayerTowerStats", {{"maxHealth", 1000.0}, {"HealthUpgradeValue", 250}}}}}};
    gm->generalData = engine::JsonDocument::Parse(general.dump(), "JSON/generalData").root();

    engine::GameObject* object = scene_->CreateGameObject("WarriorsTower");
    object->SetTag("Warrior_Base");
    animator = object->AddComponent<engine::Animator>();
    animator->AddState("Standing", 1, true);
    animator->AddBool("Die");
    tower = object->AddComponent<WarriorsTowerController>();
    tower->towerDestroyAnimator = animator;
    tower->HPBar_Holder = scene_->CreateGameObject("HPBar_Holder", &object->transform());
    // The holder starts hidden and the filler at half height, so the reset test can tell that
    // ResetTower shows the one and restores the scale of the other.
    tower->HPBar_Holder->SetActive(false);
    tower->HPBarFiller = scene_->CreateGameObject("HPBarFiller", &tower->HPBar_Holder->transform());
    tower->HPBarFiller->transform().SetLocalScale({1, 0.5f, 1});
    tower->HPText = scene_->CreateGameObject("HPText")->AddComponent<engine::Text>();
    // StartGame reaches the tower through this pointer, so it must be set before a test starts a
    // battle.
    gm->warriorsTowerControllerInst = tower;
  }
  void TearDown() override {
    // The scene owns the objects behind the raw pointers below, so none of them may be used after
    // this.
    scene_.reset();
    engine::StoredSettings::instance().DeleteAll();
  }

  // The filled share of the bar, current health divided by maximum health, is kept in the
  // horizontal scale.
  float FillX() const { return tower->HPBarFiller->transform().localScale().x; }

  std::unique_ptr<engine::Scene> scene_;
  GameManagerController* gm = nullptr;
  engine::Animator* animator = nullptr;
  WarriorsTowerController* tower = nullptr;
};

TEST_F(TowerTest, HealthFollowsTheTowerLevelOnceTheTutorialIsDone) {
  struct Case {
    bool tutorialDone;
    int level;
    float health;
  };
  // Level 1 has the base health and each further level adds 250: level 3 gives 1000 + 2 * 250 =
  // 1500. During the tutorial the level is still taken over but does not change the 5000.
  const Case cases[] = {{true, 1, 1000}, {true, 3, 1500}, {true, 7, 2500}, {false, 1, 5000}, {false, 4, 5000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tutorial done " << c.tutorialDone << ", level " << c.level);
    Tutorial::TutorialController::SetIsTutorialDone(c.tutorialDone);
    gm->SetTowerLevel(c.level);
    // Has to follow the two setters, as the reset is what reads them into the tower.
    tower->ResetTower();
    EXPECT_EQ(tower->towerLevel, c.level);
    EXPECT_FLOAT_EQ(tower->maxHealth, c.health);
    EXPECT_FLOAT_EQ(tower->currentHealth, c.health);
  }
}

TEST_F(TowerTest, ResetShowsAFullBarAndTheHealthAsAWholeNumberWithThousands) {
  gm->SetTowerLevel(3);
  tower->ResetTower();
  EXPECT_TRUE(tower->HPBar_Holder->activeSelf());
  EXPECT_EQ(tower->HPBarFiller->transform().localScale(), engine::Vector3(1, 1, 1));
  EXPECT_EQ(tower->HPText->text(), "1,500");

  tower->Damage(375.4f);
  EXPECT_EQ(tower->HPText->text(), "1,125");  // 1124.6 rounded
  // The bar uses the exact health, not the rounded number shown in the text.
  EXPECT_NEAR(FillX(), 1124.6f / 1500, 1e-5);
  EXPECT_FLOAT_EQ(tower->HPBarFiller->transform().localScale().y, 1);
  EXPECT_FALSE(tower->isDead);
  // A hit the tower survives plays DestroyHaptic; the one that fells it, in the next test, plays
  // HitHaptic.
  EXPECT_EQ(engine::Haptics::lastPlayed(), tower->DestroyHaptic);
}

TEST_F(TowerTest, AHitOfTheRemainingHealthOrMoreFellsTheTowerOnce) {
  // An exact hit and one of 400 too much must end alike, with health held at 0. The second pass
  // also shows that a new start revives the fallen tower.
  for (float extra : {0.0f, 400.0f}) {
    SCOPED_TRACE(extra);
    gm->StartGame();  // resets the tower
    ASSERT_TRUE(gm->hasBattleStarted);
    EXPECT_FALSE(animator->GetBool("Die"));
    tower->Damage(1000 + extra);
    EXPECT_FLOAT_EQ(tower->currentHealth, 0);
    EXPECT_EQ(tower->HPText->text(), "0");
    EXPECT_FLOAT_EQ(FillX(), 0);
    EXPECT_TRUE(tower->isDead);
    EXPECT_TRUE(tower->IsTowerDead());
    EXPECT_TRUE(animator->GetBool("Die"));
    EXPECT_EQ(engine::Haptics::lastPlayed(), tower->HitHaptic);

    // The fall ends the battle two real seconds later, once, however often the ruin is hit.
    tower->Damage(50);
    EXPECT_FLOAT_EQ(tower->currentHealth, 0);
    int ended = 0;
    // Subscribing after the fall misses nothing, because the event comes only with the steps
    // below.
    const auto token = gm->OnBattleEnded.Subscribe([&] { ++ended; });
    // 125 frames are about 2.08 seconds, just past the two-second delay.
    for (int i = 0; i < 125; ++i) scene_->Step(1.0f / 60);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(gm->hasBattleStarted);
    // The handler holds a reference to a counter that ends with this pass, while the manager lives
    // on into the next one.
    gm->OnBattleEnded.Unsubscribe(token);
  }
}

TEST_F(TowerTest, AShieldTakesTheHitFirstAndPassesTheExcessToHealth) {
  tower->ResetTower();
  tower->currentShield = 50;
  tower->Damage(30);
  EXPECT_FLOAT_EQ(tower->currentShield, 20);
  EXPECT_FLOAT_EQ(tower->currentHealth, 1000);
  // The remaining shield of 20 absorbs its share and the other 60 goes to health: 1000 - 60 = 940.
  tower->Damage(80);
  EXPECT_FLOAT_EQ(tower->currentShield, 0);
  EXPECT_FLOAT_EQ(tower->currentHealth, 940);
}

}  // namespace
