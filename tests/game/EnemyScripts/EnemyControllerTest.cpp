#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/GameManager/GameManagerTestFixture.h"
#include "game/WarriorScripts/BattleFixture.h"

using BattleFixture::BattleTest;
using EnemyScripts::EnemyController;
using engine::Vector3;

namespace {

class EnemyControllerTest : public BattleTest {};

TEST_F(EnemyControllerTest, ReadsStatisticsOfTheCurrentDifficulty) {
  for (int level : {1, 2}) {
    SCOPED_TRACE("difficulty " + std::to_string(level));
    gm->SetCurrentDifficultyLevel(level);
    EnemyController* e = SpawnEnemy("enemy_world_1_melee_common", {0, 0, 0});
    EXPECT_FLOAT_EQ(e->maxHealth, level == 1 ? 50 : 100);
    EXPECT_FLOAT_EQ(e->currentHealth, e->maxHealth);
    EXPECT_FLOAT_EQ(e->attackDamage, 5);
    EXPECT_FLOAT_EQ(e->attackRange, 0.3f);
    scene->DestroyImmediate(&e->gameObject());
  }
  // The boss keeps a fifth of its drawn height for aiming; it is drawn about two units tall.
  EnemyController* boss = SpawnEnemy("boss_world_1_melee", {0, 0, 0});
  EXPECT_TRUE(boss->gameObject().CompareTag("Enemy_Boss"));
  EXPECT_GT(-boss->ThisEnemySize.y, 0.35f);
  EXPECT_LT(-boss->ThisEnemySize.y, 0.5f);
}

TEST_F(EnemyControllerTest, KillPaysFoodCoinsAndAtMostOneGemAwardAtATime) {
  gm->SetCurrentFood(0);
  EnemyController* a = SpawnEnemy("enemy_world_1_melee_common", {-2, 0, 0});
  EnemyController* b = SpawnEnemy("enemy_world_1_melee_common", {2, 0, 0});
  EnemyController* c = SpawnEnemy("enemy_world_1_melee_common", {0, 3, 0});

  // Two kills in one frame: both pay, only the first drops gems (the gem timer is running);
  // a second lethal blow on a dead enemy pays nothing more.
  InFrame([&] {
    a->Damage(50);
    b->Damage(80);
    a->Damage(10);
  });
  EXPECT_EQ(gm->CurrentFood(), 14);
  EXPECT_EQ(gm->CurrentGameplayCoins(), 6);
  EXPECT_EQ(gm->CurrentGameplayGems(), 1);
  EXPECT_EQ(CountNamed("FoodDropped"), 2);
  EXPECT_EQ(CountNamed("CoinDropped"), 2);
  EXPECT_EQ(CountNamed("GemsDropped"), 1);
  EXPECT_EQ(CountNamed("DieEffect"), 2);

  // This data has a zero-second gem timer: it is over by the next frame.
  InFrame([&] { c->Damage(50); });
  EXPECT_EQ(gm->CurrentGameplayGems(), 2);
  EXPECT_EQ(CountNamed("GemsDropped"), 2);
  Run(2.1);
  EXPECT_EQ(CountNamed("GemsDropped"), 0);
}

TEST_F(EnemyControllerTest, BossPaysFoodForEveryHitRoundedUpAndItsDeathWinsTheBattle) {
  gm->SetCurrentFood(0);
  gm->hasBattleStarted = true;
  // A won battle offers a chest.
  gm->SetChestsData(GameManagerTests::ParseData(GameManagerTests::ChestCatalogue(), "JSON/ChestsData"));
  int battleEnded = 0;
  gm->OnBattleEnded.Subscribe([&] { ++battleEnded; });
  EnemyController* boss = SpawnEnemy("boss_world_1_melee", {0, 0, 0});

  struct Hit {
    float damage;
    int foodAfter;
  };
  // 0.3 food per point: 7 → 2.1 → 3; 10 → exactly 3; the killing blow of 1500 counts in full (450).
  const Hit hits[] = {{7, 3}, {10, 6}, {1500, 456}};
  engine::Handle<engine::GameObject> handle(&boss->gameObject());
  InFrame([&] {
    for (const Hit& h : hits) {
      boss->Damage(h.damage);
      EXPECT_EQ(gm->CurrentFood(), h.foodAfter) << "after a hit of " << h.damage;
    }
    EXPECT_TRUE(boss->IsDead);
  });
  EXPECT_FALSE(handle);
  EXPECT_FALSE(gm->hasBattleStarted);
  EXPECT_EQ(battleEnded, 1);
  EXPECT_EQ(CountNamed("CoinDropped"), 0);  // a boss pays no kill money
}

TEST_F(EnemyControllerTest, BossWalksInStandsAtItsStopPointAndAdvancesWhenReleased) {
  MakeTower({0, -7.4f, 0}, 1000);
  EnemyController* boss = SpawnEnemy("boss_world_1_melee", {0, 9.6f, 0});
  const Vector3 stop{0, 5.6f, 0};
  boss->BossEnter();
  boss->navMeshAgentInst->SetDestination(stop);
  EXPECT_TRUE(boss->isMoving);
  EXPECT_FALSE(boss->rigidBody->isKinematic());

  // The way to the tower passes the stop point, so the boss reaches it.
  double waited = 0;
  while (std::fabs(boss->transform().position().y - stop.y) > 0.1f && waited < 10) {
    scene->Step(1.0f / 60);
    waited += 1.0 / 60;
  }
  ASSERT_LT(waited, 10);
  EXPECT_TRUE(boss->isBossWalking);
  EXPECT_TRUE(boss->warriorAnimator->GetBool("isWalking"));
  boss->BossStopPointReached();
  Run(0.6);
  EXPECT_FALSE(boss->isMoving);
  EXPECT_FALSE(boss->navMeshAgentInst->enabled());
  EXPECT_TRUE(boss->rigidBody->isKinematic());
  EXPECT_EQ(boss->warriorAnimator->currentState(), "Idle");
  const float standing = boss->transform().position().y;
  // It may walk on for the half second before it stops; then it holds.
  EXPECT_GT(standing, stop.y - 0.1f - 0.5f * boss->moveSpeed);
  Run(2);
  EXPECT_FLOAT_EQ(boss->transform().position().y, standing);

  boss->ActivateBossMovement();
  Run(1);
  EXPECT_TRUE(boss->isMoving);
  EXPECT_TRUE(boss->navMeshAgentInst->enabled());
  EXPECT_LT(boss->transform().position().y, standing - 1);
  EXPECT_EQ(boss->warriorAnimator->currentState(), "BossWalk");
}

TEST_F(EnemyControllerTest, GoesForTheTowerUnlessAWarriorIsWithinFiveRanges) {
  enemies["enemy_world_1_melee_common"]["Stats"]["Difficulty_1"]["moveSpeed"] = 1.0;
  Reload();
  auto* tower = MakeTower({0, -6, 0}, 100);
  EnemyController* e = SpawnEnemy("enemy_world_1_melee_common", {0, 0, 0});
  // 2 units to the side: beyond five ranges (1.5), so ignored.
  WarriorScripts::WarriorController* w = SpawnWarrior("warrior_1_common", {2.5f, 0, 0});
  scene->Step(1.0f / 60);
  EXPECT_EQ(e->EnemyTarget.get(), &tower->gameObject());

  w->transform().SetPosition({1.2f, 0, 0});
  scene->Step(1.0f / 60);
  EXPECT_EQ(e->EnemyTarget.get(), &w->gameObject());

  // Without the warrior the enemy walks to the tower and strikes it.
  scene->DestroyImmediate(&w->gameObject());
  Run(8);
  EXPECT_LE(e->GetTargetDistance(&tower->gameObject()), e->attackRange);
  EXPECT_LT(tower->currentHealth, 100);
}

TEST_F(EnemyControllerTest, HealerHealsEnemiesInReachButNeverTheBoss) {
  // The healer acts while its own target, the tower, is in reach.
  MakeTower({0, -1, 0}, 100);
  EnemyController* healer = SpawnEnemy("enemy_world_2_healer_rare", {0, 0, 0}, 2);
  EnemyController* near = SpawnEnemy("enemy_world_1_melee_common", {1, 0, 0});
  EnemyController* far = SpawnEnemy("enemy_world_1_melee_common", {4, 0, 0});
  EnemyController* boss = SpawnEnemy("boss_world_1_melee", {-1.5f, 0, 0});
  near->currentHealth = far->currentHealth = 20;
  boss->currentHealth = 500;
  // Heals once a cooldown has passed, at the clip's hit frame.
  Run(1.4);
  EXPECT_FLOAT_EQ(near->currentHealth, 32);
  EXPECT_FLOAT_EQ(far->currentHealth, 20);
  EXPECT_FLOAT_EQ(boss->currentHealth, 500);
  EXPECT_FLOAT_EQ(healer->currentHealth, healer->maxHealth);
}

TEST_F(EnemyControllerTest, StandsStillAndHoldsItsAttacksWhilePaused) {
  enemies["enemy_world_1_melee_common"]["Stats"]["Difficulty_1"]["moveSpeed"] = 1.0;
  Reload();
  auto* tower = MakeTower({0, 0.2f, 0}, 100);
  EnemyController* e = SpawnEnemy("enemy_world_1_melee_common", {0, 0, 0});
  WarriorScripts::WarriorController* far = SpawnWarrior("warrior_1_common", {0, -4, 0});
  gm->PauseGame();
  Run(3);
  EXPECT_FLOAT_EQ(tower->currentHealth, 100);
  EXPECT_FLOAT_EQ(e->navMeshAgentInst->speed, 0);
  EXPECT_FLOAT_EQ(far->navMeshAgentInst->speed, 0);
  EXPECT_EQ(e->transform().position(), Vector3(0, 0, 0));
  gm->ResumeGame();
  Run(1.5);
  EXPECT_LT(tower->currentHealth, 100);
}

}  // namespace
