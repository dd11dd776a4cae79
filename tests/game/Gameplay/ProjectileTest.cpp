#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Gameplay/ProjectileController.h"
#include "engine/core/Debug.h"
#include "game/WarriorScripts/BattleFixture.h"

using BattleFixture::BattleTest;
using EnemyScripts::EnemyController;
using engine::GameObject;
using engine::Vector3;
using Gameplay::ProjectileController;

namespace {

class ProjectileTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // Frames after this one move by 1/60 s; the first flight step runs inside SetTarget
    // with the last frame's delta time.
    scene->Step(1.0f / 60);
  }

  ProjectileController* Shot(Vector3 at, bool parabolic = false) {
    GameObject* g = scene->CreateGameObject("Shot");
    g->transform().SetPosition(at);
    auto* p = g->AddComponent<ProjectileController>();
    p->isParabolic = parabolic;
    return p;
  }

  // Steps frames while the shot lives (at most seconds), recording where it was after each.
  std::vector<Vector3> Follow(engine::Handle<GameObject> shot, double seconds) {
    std::vector<Vector3> path;
    const double end = engine::Time::time() + seconds;
    while (shot && !shot->destroyPending() && engine::Time::time() < end) {
      path.push_back(shot->transform().position());
      scene->Step(1.0f / 60);
    }
    if (shot && !shot->destroyPending()) path.push_back(shot->transform().position());
    return path;
  }
};

TEST_F(ProjectileTest, StraightShotReachesAQuarterUpTheTargetAndHitsOnce) {
  struct Case {
    float speed;
    bool arrivesWithinSetTarget;
  };
  // A step longer than the whole way lands exactly on the aim in that same step.
  for (const Case& c : {Case{6, false}, Case{600, true}}) {
    SCOPED_TRACE("speed " + std::to_string(c.speed));
    EnemyController* target = SpawnEnemy("enemy_world_1_melee_common", {3, 0, 0});
    ProjectileController* p = Shot({0, 0, 0});
    engine::Handle<GameObject> shot(&p->gameObject());
    const float flightTime = p->SetTarget(&target->transform(), c.speed, 10);
    EXPECT_FLOAT_EQ(flightTime, 3 / c.speed);
    EXPECT_EQ(target->currentHealth == 40, c.arrivesWithinSetTarget);
    const std::vector<Vector3> path = Follow(shot, 2);
    EXPECT_FALSE(shot && !shot->destroyPending()) << "the shot outlived its flight";
    EXPECT_FLOAT_EQ(target->currentHealth, 40);
    if (!c.arrivesWithinSetTarget) {
      const Vector3 aim = target->transform().position() + Vector3(0, 0.25f * -target->ThisEnemySize.y, 0);
      EXPECT_LT(Vector3::Distance(path.back(), aim), ProjectileController::kArrivalDistance + 0.11f);
    }
    scene->Step(1.0f / 60);
    scene->DestroyImmediate(&target->gameObject());
  }
}

TEST_F(ProjectileTest, ArcPeaksHalfTheDistanceHighAtHalfTheFlight) {
  auto* tower = MakeTower({4, 0, 0}, 100);
  ProjectileController* p = Shot({0, 0, 0}, true);
  engine::Handle<GameObject> shot(&p->gameObject());
  p->SetTarget(&tower->transform(), 4, 10);  // one second of flight, 2 units of height
  const std::vector<Vector3> path = Follow(shot, 3);
  EXPECT_FALSE(shot);
  const auto peak = std::max_element(path.begin(), path.end(),
                                     [](const Vector3& a, const Vector3& b) { return a.y < b.y; });
  EXPECT_NEAR(peak->y, 2.0f, 0.01f);
  EXPECT_NEAR(peak->x, 2.0f, 0.1f);
  // path[k] is where the shot stood (k + 1) frames into its flight.
  EXPECT_NEAR(static_cast<double>(peak - path.begin() + 1) / 60, 0.5, 1.0 / 60);
  EXPECT_FLOAT_EQ(tower->currentHealth, 90);
}

// A frame long enough to carry the arc past its end lands on the aim and
// arrives, instead of dropping below the aim and never arriving.
TEST_F(ProjectileTest, ArcStepPastTheEndStillArrives) {
  auto* tower = MakeTower({4, 0, 0}, 100);
  scene->Step(0.7f);
  ProjectileController* p = Shot({0, 0, 0}, true);
  engine::Handle<GameObject> shot(&p->gameObject());
  p->SetTarget(&tower->transform(), 4, 10);  // t = 0.7 after the first step
  EXPECT_FLOAT_EQ(tower->currentHealth, 100);
  EXPECT_GT(p->transform().position().y, 0.5f);
  scene->Step(0.7f);  // t = 1.4
  EXPECT_FLOAT_EQ(tower->currentHealth, 90);
  scene->Step(1.0f / 60);
  EXPECT_FALSE(shot);
}

TEST_F(ProjectileTest, LostTargetFliesOnAndVanishesWithoutDamage) {
  struct Case {
    bool parabolic;
    float aimHeightFraction;  // of the target's height, above where it stood at launch
  };
  for (const Case& c : {Case{false, 0}, Case{true, 0.5f}}) {
    SCOPED_TRACE(c.parabolic ? "arc" : "straight");
    EnemyController* target = SpawnEnemy("enemy_world_1_melee_common", {3, 0, 0});
    // Would be hit by the splash if the lost shot arrived.
    EnemyController* bystander = SpawnEnemy("enemy_world_1_melee_common", {3.5f, 0, 0});
    const float height = -target->ThisEnemySize.y;
    ProjectileController* p = Shot({0, 0, 0}, c.parabolic);
    engine::Handle<GameObject> shot(&p->gameObject());
    p->SetTarget(&target->transform(), 3, 10, 1.0f);
    Follow(shot, 0.3);
    scene->DestroyImmediate(&target->gameObject());
    const std::vector<Vector3> path = Follow(shot, 3);
    EXPECT_FALSE(shot && !shot->destroyPending()) << "the shot outlived its flight";
    const Vector3 end{3, c.aimHeightFraction * height, 0};
    EXPECT_LT(Vector3::Distance(path.back(), end), 0.2f);
    EXPECT_FLOAT_EQ(bystander->currentHealth, 50);
    scene->Step(1.0f / 60);
    scene->DestroyImmediate(&bystander->gameObject());
  }
}

TEST_F(ProjectileTest, ShotWithoutTargetIsRefusedAndRemoved) {
  engine::Debug::Capture log;
  ProjectileController* p = Shot({0, 0, 0});
  engine::Handle<GameObject> shot(&p->gameObject());
  p->SetTarget(nullptr, 5, 10);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ProjectileController.SetTarget needs a target"));
  scene->Step(1.0f / 60);
  EXPECT_FALSE(shot);
}

TEST_F(ProjectileTest, AreaHitReachesEnemiesStrictlyWithinTheRadiusOfTheLandingPoint) {
  EnemyController* target = SpawnEnemy("enemy_world_1_melee_common", {0, 0, 0});
  const float aimY = 0.25f * -target->ThisEnemySize.y;
  EnemyController* inside = SpawnEnemy("enemy_world_1_melee_common", {1.49f, aimY, 0});
  EnemyController* onTheEdge = SpawnEnemy("enemy_world_1_melee_common", {-1.5f, aimY, 7});
  EnemyController* boss = SpawnEnemy("boss_world_1_melee", {0, aimY - 1, 0});
  engine::Debug::Capture log;
  ProjectileController* p = Shot({0, 5, 0});
  p->SetTarget(&target->transform(), 1000, 10, 1.5f);  // lands exactly on the aim at once
  EXPECT_TRUE(log.Contains("SetTarget called : 1.5"));
  EXPECT_TRUE(log.Contains("Is Splash with Range : 1.5"));
  EXPECT_FLOAT_EQ(target->currentHealth, 40);
  EXPECT_FLOAT_EQ(inside->currentHealth, 40);
  EXPECT_FLOAT_EQ(onTheEdge->currentHealth, 50);
  EXPECT_FLOAT_EQ(boss->currentHealth, 990);  // the boss is an enemy like the others
}

TEST_F(ProjectileTest, AreaHitOnTheTowerAlsoHitsWarriorsAround) {
  auto* tower = MakeTower({0, -6, 0}, 100);
  WarriorScripts::WarriorController* nearby = SpawnWarrior("warrior_1_common", {1, -6, 0});
  WarriorScripts::WarriorController* away = SpawnWarrior("warrior_1_common", {1.5f, -6, 0});
  ProjectileController* p = Shot({0, 0, 0});
  p->SetTarget(&tower->transform(), 1000, 10, 1.5f);
  EXPECT_FLOAT_EQ(tower->currentHealth, 90);
  EXPECT_FLOAT_EQ(nearby->currentHealth, 90);
  EXPECT_FLOAT_EQ(away->currentHealth, 100);
}

TEST_F(ProjectileTest, RangedUnitsLaunchTheirTemplateShotFromTheirSpawnPoint) {
  struct Case {
    const char* shooter;
    bool splash;
  };
  for (const Case& c : {Case{"warrior_2_common", false}, Case{"warrior_5_common", true}}) {
    SCOPED_TRACE(c.shooter);
    SetUp();  // the clock from zero for each shooter
    WarriorScripts::WarriorController* shooter = SpawnWarrior(c.shooter, {0, 0, 0});
    EnemyController* target = SpawnEnemy("enemy_world_1_melee_common", {0, 2.5f, 0});
    ASSERT_NE(shooter->projectileSpawnPoint, nullptr);
    engine::Debug::Capture log;
    Run(1.3);  // the first attack starts after one cooldown; the shot leaves at the hit frame
    engine::Transform* shot = shooter->projectileSpawnPoint->transform().Find(std::string(c.shooter) + "_projectile");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->gameObject().GetComponent<ProjectileController>()->isSplash(), c.splash);
    EXPECT_EQ(log.Contains("SetTarget called : 1"), c.splash);
    Run(1.0);
    EXPECT_FLOAT_EQ(target->currentHealth, 40);
    TearDown();
  }
}

}  // namespace
