#include <gtest/gtest.h>

#include <string>

#include "Scripts/Gameplay/DamageFadeToWhite.h"
#include "Scripts/Gameplay/HealthBarScript.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/WarriorScripts/BattleFixture.h"

using BattleFixture::BattleTest;
using engine::Vector3;
using WarriorScripts::WarriorController;

namespace {

class WarriorControllerTest : public BattleTest {};

TEST_F(WarriorControllerTest, StatisticsGrowWithTheCardLevel) {
  struct Case {
    const char* id;
    int level;
    float health, attack, healing;
  };
  // Steps in the test data: health 20, damage 3, healing 4 per level above 1.
  const Case cases[] = {
      {"warrior_1_common", 1, 100, 10, 0},
      {"warrior_1_common", 3, 140, 16, 0},
      {"warrior_4_common", 2, 120, 0, 19},  // a healer heals and has no attack
      {"warrior_5_common", 4, 160, 19, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " level " + std::to_string(c.level));
    gm->UpdateWarriorLevel(c.id, c.level);
    WarriorController* w = SpawnWarrior(c.id, {0, 0, 0});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->warriorLevel, c.level);
    EXPECT_FLOAT_EQ(w->maxHealth, c.health);
    EXPECT_FLOAT_EQ(w->currentHealth, c.health);
    EXPECT_FLOAT_EQ(w->attackDamage, c.attack);
    EXPECT_FLOAT_EQ(w->healingPoints(), c.healing);
    EXPECT_FLOAT_EQ(w->navMeshAgentInst->speed, w->moveSpeed);
    // The template draws a unit about one world unit tall.
    EXPECT_GT(w->WarriorSize.y, 0.9f);
    EXPECT_LT(w->WarriorSize.y, 1.3f);
    scene->DestroyImmediate(&w->gameObject());
  }
}

TEST_F(WarriorControllerTest, MeleeHitLandsOnceAtEachAttacksHitFrame) {
  WarriorController* knight = SpawnWarrior("warrior_1_common", {0, 0, 0});
  // Just within reach above the knight; it hits back for 5 a second, which the knight survives.
  EnemyScripts::EnemyController* enemy = SpawnEnemy("enemy_world_1_melee_common", {0, 1.2f, 0});
  ASSERT_NE(knight, nullptr);
  ASSERT_NE(enemy, nullptr);
  ASSERT_LE(knight->GetTargetDistance(&enemy->gameObject()), knight->attackRange);

  // The first attack may start once a cooldown of game time has passed (just after 1 s);
  // the blow lands at the clip's hit frame a quarter second later, not at the start.
  Run(1.1);
  EXPECT_TRUE(knight->isAttacking);
  EXPECT_EQ(knight->warriorAnimator->currentState(), "Attack");
  EXPECT_FLOAT_EQ(enemy->currentHealth, 50);
  Run(0.25);
  EXPECT_FLOAT_EQ(enemy->currentHealth, 40);

  // Attack starts near 2.0 and 3.0 s: one blow each, none in between.
  Run(2.15);  // t = 3.5
  EXPECT_FLOAT_EQ(enemy->currentHealth, 20);
  EXPECT_EQ(knight->EnemyAttacked.get(), &enemy->gameObject());
}

TEST_F(WarriorControllerTest, ChoosesEnemyWithinFiveRangesElseBossElseKeepsTarget) {
  WarriorController* knight = SpawnWarrior("warrior_1_common", {0, 0, 0});
  EnemyScripts::EnemyController* boss = SpawnEnemy("boss_world_1_melee", {0, 8, 0});
  EnemyScripts::EnemyController* enemy = SpawnEnemy("enemy_world_1_melee_common", {0, 2.4f, 0});
  const float reach = 5 * knight->attackRange;

  scene->Step(1.0f / 60);
  float distance = 0;
  std::vector<engine::GameObject*> near{&enemy->gameObject()};
  knight->GetNearestTarget(near, distance);
  ASSERT_GT(distance, reach);
  EXPECT_EQ(knight->EnemyTarget.get(), &boss->gameObject());

  enemy->transform().SetPosition({0, 1.4f, 0});
  scene->Step(1.0f / 60);
  knight->GetNearestTarget(near, distance);
  ASSERT_LE(distance, reach);
  EXPECT_EQ(knight->EnemyTarget.get(), &enemy->gameObject());

  // Far again and no boss: the knight keeps what it had.
  scene->Destroy(&boss->gameObject());
  enemy->transform().SetPosition({0, 6, 0});
  scene->Step(1.0f / 60);
  scene->Step(1.0f / 60);
  EXPECT_EQ(knight->EnemyTarget.get(), &enemy->gameObject());
}

TEST_F(WarriorControllerTest, HealerTurnsPauseAndHealWhenTheyMayAct) {
  struct Case {
    const char* what;
    bool enemyPresent;
    float cooldown;
    float healthAfterFirstTurn;
    float healthAfterSecondTurn;
  };
  // Turns start every healingInterval + HealerAnimationTime = 1.5 s, the first one 1 s in;
  // the heal lands at the clip's hit frame.
  const Case cases[] = {
      {"heals wounded neighbours", true, 0.5f, 65, 80},
      {"needs a target to heal", false, 0.5f, 50, 50},
      {"an attack cooldown still running skips the heal", true, 5.0f, 50, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    warriors["warrior_4_common"]["Stats"]["attackCooldown"] = c.cooldown;
    Reload();
    WarriorController* healer = SpawnWarrior("warrior_4_common", {0, 0, 0});
    WarriorController* wounded = SpawnWarrior("warrior_1_common", {1, 0, 0});
    WarriorController* farAway = SpawnWarrior("warrior_1_common", {4.5f, 0, 0});
    if (c.enemyPresent) SpawnEnemy("boss_world_1_melee", {0, 8, 0});
    wounded->currentHealth = farAway->currentHealth = 50;

    engine::Debug::Capture log;
    Run(0.95);
    EXPECT_FALSE(healer->isStatic);
    Run(0.15);  // the first turn began at 1 s
    EXPECT_TRUE(healer->isStatic);
    EXPECT_FLOAT_EQ(healer->navMeshAgentInst->speed, 0);
    Run(0.3);
    EXPECT_FLOAT_EQ(wounded->currentHealth, c.healthAfterFirstTurn);
    Run(0.2);  // the pause lasts HealerAnimationTime
    EXPECT_FALSE(healer->isStatic);
    EXPECT_TRUE(log.Contains("Walk again"));
    Run(1.4);  // t = 3.0, past the second turn's heal
    EXPECT_FLOAT_EQ(wounded->currentHealth, c.healthAfterSecondTurn);
    EXPECT_FLOAT_EQ(farAway->currentHealth, 50);
    EXPECT_FLOAT_EQ(healer->currentHealth, healer->maxHealth);  // heals itself, capped at the maximum
    TearDown();
  }
}

TEST_F(WarriorControllerTest, DamageFlashesShowsTheBarAndKillsOnce) {
  WarriorController* w = SpawnWarrior("warrior_1_common", {0, 0, 0});
  ASSERT_NE(w->healthBar(), nullptr);
  EXPECT_FALSE(w->healthBar()->gameObject().activeSelf());

  w->Damage(30);
  EXPECT_FLOAT_EQ(w->currentHealth, 70);
  EXPECT_TRUE(w->healthBar()->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(w->healthBar()->currentValue(), 0.7f);
  ASSERT_NE(w->DamageFadeToWhiteInst, nullptr);
  EXPECT_TRUE(w->DamageFadeToWhiteInst->fading());
  EXPECT_EQ(CountNamed("DamageEffect"), 1);

  // Two lethal blows in one frame: one death.
  engine::Handle<engine::GameObject> handle(&w->gameObject());
  InFrame([&] {
    w->Damage(100);
    w->Damage(100);
    EXPECT_TRUE(w->IsDead);
    EXPECT_FLOAT_EQ(w->currentHealth, 0);
  });
  EXPECT_EQ(CountNamed("DieEffect"), 1);
  EXPECT_EQ(CountNamed("DamageEffect"), 3);
  EXPECT_FALSE(handle);
}

}  // namespace
