/*
 * Runs the enemy spawner against small hand-written JSON tables and checks when groups appear, how
 * the boss is walked in, held and released, and what ends the routine early. A test picks a world
 * in the stored settings, calls StartSpawning and then steps the scene through Run, which returns
 * each change in the number of enemies with its time. Wave announcements collect in texts on the
 * side. The clock, the random generator, the stored settings and the template table are shared by
 * the whole process, so SetUp resets them before it builds a scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Scripts/EnemyScripts/EnemyController.h"
#include "Scripts/EnemyScripts/EnemySpawnerController.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/json/JsonDocument.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/platform/Resources.h"
#include "engine/platform/StoredSettings.h"

namespace {

using EnemyScripts::EnemyController;
using EnemyScripts::EnemySpawnerController;
using GameManager::GameManagerController;
using Json = nlohmann::ordered_json;

constexpr float kFrame = 1.0f / 60;
// One frame plus the float slack of summed frame times.
constexpr double kFrameSlack = 1.0 / 60 + 1e-4;

// Each inner pair begins with a string, which is what makes nlohmann read the braces as an object
// and not as an array.
Json Group(float delay, int count, const std::string& type) {
  return {{"SpawnDelay", delay}, {"EnemiesCount", count}, {"EnemyType", type}};
}

// World 1: two waves of timed groups; world 2 has no waves at all.
Json SpawnData() {
  Json wave1 = {{"StartDelay", 1.0},
                {"EnemiesToSpawn",
                 {{"Spawn_1", Group(0.5f, 2, "enemy_world_1_melee_common")},
                  {"Spawn_2", Group(1.0f, 1, "enemy_world_1_range_common")}}}};
  // Wave 2 takes 2.0 + 0.5 + 1.0 = 3.5 s. Wave 1 ends at 2.5 s, so the boss wave's own delay
  // starts counting at 6.0 s.
  Json wave2 = {{"StartDelay", 2.0},
                {"EnemiesToSpawn",
                 {{"Spawn_1", Group(0.5f, 3, "enemy_world_1_melee_common")},
                  {"Spawn_2", Group(1.0f, 0, "enemy_world_1_melee_common")}}}};
  Json world1 = {{"Boss_Wave", {{"BossType", "boss_world_1_melee"}, {"StartDelay", 2.0}}},
                 {"Waves", {{"Wave_1", wave1}, {"Wave_2", wave2}}}};
  // Json::object() is spelled out because empty braces would give null instead of an object
  // without entries.
  Json world2 = {{"Boss_Wave", {{"BossType", "boss_world_1_melee"}, {"StartDelay", 1.5}}},
                 {"Waves", Json::object()}};
  return {{"Worlds", {{"World_1", world1}, {"World_2", world2}}}};
}

// Holds the boss alone, with statistics for the first difficulty. The ordinary templates below
// carry no EnemyController, so they need no entry. The walk-in test relies on the moveSpeed given
// here.
Json EnemiesData() {
  Json stats = {{"maxHealth", 300.0}, {"attackDamage", 5.0}, {"healingPoints", 0.0}, {"attackRange", 1.0},
                {"attackCooldown", 1.0}, {"moveSpeed", 2.0},  {"areaRange", 0.0}};
  Json boss = {{"Type", "Boss"},      {"Name", "Boss"},       {"ProjectileSpeed", 0.0},
               {"FoodPer_1_HP", 0.1}, {"FoodPerKill", 0},     {"CoinsPerKill", 0},
               {"Stats", {{"Difficulty_1", stats}}}};
  return {{"boss_world_1_melee", boss}};
}

// Ordinary enemies only need their tag here; the boss is a real enemy unit
// with a navigation agent, since the spawner steers it.
// `missing` is left out.
void RegisterTemplates(const std::string& missing = {}) {
  // A test may call this again after SetUp to leave one template out; the table is emptied so that
  // the entry from the first call does not linger.
  engine::Resources::ClearTemplates();
  auto plain = [&missing](const std::string& path) {
    if (path == missing) return;
    // The builder copies path because it stays registered after this call has returned. The outer
    // lambda can hold missing by reference, as it is used only within this function.
    engine::Resources::RegisterTemplate({path, [path](engine::Scene& scene, engine::Transform* parent) {
                                           // The object is named after its template path, so a
                                           // test can tell from the name which world's folder it
                                           // came from.
                                           engine::GameObject* o = scene.CreateGameObject(path, parent);
                                           o->SetTag("Enemy");
                                           return o;
                                         }});
  };
  plain("Prefabs/Enemies/World_1/enemy_world_1_melee_common");
  plain("Prefabs/Enemies/World_1/enemy_world_1_range_common");
  plain("Prefabs/Enemies/World_2/enemy_world_2_range_epic");
  // Both worlds name the same boss, but the path contains the world number, so the template is
  // registered once per folder.
  for (const char* path : {"Prefabs/Enemies/World_1/boss_world_1_melee", "Prefabs/Enemies/World_2/boss_world_1_melee"}) {
    if (path == missing) continue;
    engine::Resources::RegisterTemplate({path, [](engine::Scene& scene, engine::Transform* parent) {
                                           engine::GameObject* o = scene.CreateGameObject("Boss", parent);
                                           o->SetTag("Enemy_Boss");
                                           o->AddComponent<engine::NavMeshAgent>();
                                           auto* unit = o->AddComponent<EnemyController>();
                                           unit->warriorID = "boss_world_1_melee";
                                           unit->isBoss = true;
                                           return o;
                                         }});
  }
}

// Provides a scene with a switched-off game manager that only holds data, and a spawner with its
// three points. Tests choose the world, move points or replace templates before StartSpawning.
class EnemySpawnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    // Enemies are nudged by a random amount, so a fixed seed keeps the runs repeatable.
    engine::Random::Seed(3);
    engine::StoredSettings::instance().DeleteAll();
    RegisterTemplates();
    scene_ = std::make_unique<engine::Scene>();
    gm = scene_->CreateGameObject("GameManager")->AddComponent<GameManagerController>();
    gm->SetEnabled(false);  // no start-up: the test gives the data
    // The table goes through text to turn nlohmann's value into the engine's own JSON type.
    gm->enemySpawnData = engine::JsonDocument::Parse(SpawnData().dump(), "JSON/enemySpawnData").root();
    gm->enemiesData = engine::JsonDocument::Parse(EnemiesData().dump(), "JSON/enemiesData").root();

    engine::GameObject* object = scene_->CreateGameObject("EnemySpawner");
    spawner = object->AddComponent<EnemySpawnerController>();
    spawner->spawnPoint = Point("spawnPoint", {0, 9.2f, 0});
    spawner->bossSpawnPoint = Point("bossSpawnPoint", {0, 9.6f, 0});
    spawner->bossStopPoint = Point("bossStopPoint", {0, 9.6f, 0});  // the boss is there at once
    spawner->OnUpdateWaveText.Subscribe([this](const std::string& text) { texts.push_back(text); });
  }
  void TearDown() override {
    // The scene goes while texts still exists, because the spawner's subscription writes to it
    // through this fixture.
    scene_.reset();
    engine::Resources::ClearTemplates();
  }

  engine::Transform* Point(const char* name, engine::Vector3 at) {
    engine::GameObject* o = scene_->CreateGameObject(name);
    o->transform().SetPosition(at);
    return &o->transform();
  }
  void SetWorld(int world) { engine::StoredSettings::instance().SetInt("CurrentWorld", world); }
  // The boss is not counted, since it carries the tag Enemy_Boss.
  int Enemies() const { return static_cast<int>(scene_->FindGameObjectsWithTag("Enemy").size()); }

  // Steps frames for `seconds`, noting when the number of enemies grows and by how much.
  struct Appearance {
    double time;
    int added;
  };
  // Times are read after the step, so a group due at 1.5 s may be noted up to a frame late. Two
  // groups in the same frame would merge into one entry, and a drop in the number is noted as a
  // negative one.
  std::vector<Appearance> Run(double seconds) {
    std::vector<Appearance> out;
    const double end = engine::Time::time() + seconds;
    int before = Enemies();
    while (engine::Time::time() < end) {
      scene_->Step(kFrame);
      const int now = Enemies();
      if (now != before) out.push_back({engine::Time::time(), now - before});
      before = now;
    }
    return out;
  }

  std::unique_ptr<engine::Scene> scene_;
  GameManagerController* gm = nullptr;
  EnemySpawnerController* spawner = nullptr;
  std::vector<std::string> texts;
};

TEST_F(EnemySpawnerTest, GroupsAppearWhenTheirDelaysHaveAddedUpAndTheBossIsReleasedLast) {
  SetWorld(1);
  spawner->StartSpawning();
  // The boss is placed within the call and, standing on its stop point, is stopped at once.
  ASSERT_NE(spawner->boss(), nullptr);
  EXPECT_FALSE(spawner->boss()->isBossWalking);

  const std::vector<Appearance> seen = Run(8);
  // Wave 1: 1 + 0.5, then + 1; wave 2: + 2 + 0.5; its empty second group only costs time.
  const std::vector<std::pair<double, int>> expected{{1.5, 2}, {2.5, 1}, {5.0, 3}};
  // A fatal check, because the loop below indexes seen by the length of expected.
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_GE(seen[i].time, expected[i].first - 1e-4) << "group " << i;
    EXPECT_LE(seen[i].time, expected[i].first + kFrameSlack) << "group " << i;
    EXPECT_EQ(seen[i].added, expected[i].second) << "group " << i;
  }
  // Every enemy of a group is nudged up or down from the spawn point, never sideways.
  for (engine::GameObject* enemy : scene_->FindGameObjectsWithTag("Enemy")) {
    EXPECT_FLOAT_EQ(enemy->transform().position().x, 0);
    EXPECT_NEAR(enemy->transform().position().y, 9.2f, 0.2f + 1e-5f);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Wave 1", "Wave 1", "Wave 2", "Boss Wave"}));
  // Two waves have passed, and the boss wave counts as the third.
  EXPECT_EQ(spawner->waveNumber, 3);
  // Released at 6.0 + 2 (the boss wave's delay).
  EXPECT_TRUE(spawner->boss()->isMoving);
  EXPECT_FALSE(spawner->isSpawning());
}

TEST_F(EnemySpawnerTest, APauseHoldsTheNextGroupUntilTheGameResumes) {
  SetWorld(1);
  spawner->StartSpawning();
  Run(1.0);
  gm->PauseGame();
  EXPECT_TRUE(Run(2.0).empty());  // the first group's delay ran out at 1.5, but the game is paused
  gm->ResumeGame();
  // The clock runs on during the pause, so the resume falls at 1.0 + 2.0 = 3.0 s. The 1.2 s cover
  // the held group and the 1.0 s delay of the next, which counts from the held group's appearance
  // and not from its due time.
  const std::vector<Appearance> seen = Run(1.2);
  ASSERT_EQ(seen.size(), 2u);
  // The held group comes at the first hold step after the resume, the next one a second later.
  EXPECT_GE(seen[0].time, 3.0 - 1e-4);
  EXPECT_LE(seen[0].time, 3.0 + EnemySpawnerController::kHoldStep + kFrameSlack);
  EXPECT_EQ(seen[0].added, 2);
  EXPECT_NEAR(seen[1].time - seen[0].time, 1.0, kFrameSlack);
}

TEST_F(EnemySpawnerTest, TheBossWalksToItsStopPointWaitsThereAndJoinsAfterTheWaves) {
  SetWorld(1);
  spawner->bossStopPoint->SetPosition({0, 5.6f, 0});  // 4 units below where it appears, at speed 2
  spawner->StartSpawning();
  EnemyController* boss = spawner->boss();
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(boss->isMoving);

  Run(1.0);
  EXPECT_TRUE(boss->isMoving);
  EXPECT_TRUE(texts.empty()) << "the waves wait until the boss stands at its stop point";
  EXPECT_EQ(Enemies(), 0);

  Run(1.7);  // arrives after about 2 s; half a second later it stands still
  EXPECT_FALSE(boss->isMoving);
  EXPECT_NEAR(boss->transform().position().y, 5.6f, EnemySpawnerController::kBossStopDistance + 0.05f);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), "Wave 1");

  // Arrival at about 2 s plus 6 s of waves plus 2 s makes 10 s; the three runs add up to 10.7 s.
  Run(8.0);  // the waves take 6 s from its arrival and the boss wave 2 s more
  EXPECT_TRUE(boss->isMoving);
  EXPECT_EQ(texts.back(), "Boss Wave");
}

TEST_F(EnemySpawnerTest, AWorldWithoutWavesAnnouncesTheBossWaveAndReleasesItAfterItsDelay) {
  SetWorld(2);
  spawner->StartSpawning();
  // The announcement comes within StartSpawning itself, before a single frame has been stepped.
  EXPECT_EQ(texts, std::vector<std::string>{"Boss Wave"});
  // The release is due at 1.5 s, so the two runs look at 1.4 s and 1.6 s, just before and just
  // after it.
  Run(1.4);
  EXPECT_FALSE(spawner->boss()->isMoving);
  Run(0.2);
  EXPECT_TRUE(spawner->boss()->isMoving);
}

TEST_F(EnemySpawnerTest, TheTestOverrideSpawnsItsEnemyFromItsOwnWorldWhileTheBossStaysLocal) {
  SetWorld(1);
  spawner->SetEnemyTypeToSpawn(EnemySpawnerController::EnemyType::enemy_world_2_range_epic);
  spawner->StartSpawning();
  // Two seconds take in the first group, due at 1.5 s, but not the second, due at 2.5 s.
  Run(2.0);
  const auto enemies = scene_->FindGameObjectsWithTag("Enemy");
  ASSERT_EQ(enemies.size(), 2u);
  for (engine::GameObject* enemy : enemies) EXPECT_EQ(enemy->name(), "Prefabs/Enemies/World_2/enemy_world_2_range_epic");
  EXPECT_EQ(spawner->boss()->warriorID, "boss_world_1_melee");
  // The override moves worldNumber to the enemy's world, although the stored world is still 1.
  EXPECT_EQ(spawner->worldNumber(), 2);
}

TEST_F(EnemySpawnerTest, AMissingBossTemplateLogsItsPathAndReleasesNothing) {
  RegisterTemplates("Prefabs/Enemies/World_1/boss_world_1_melee");
  SetWorld(1);
  engine::Debug::Capture log;
  spawner->StartSpawning();
  // The full course of world 1 takes 8 s, so a late spawn or release would show within these 10 s.
  Run(10);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Boss prefab not found: Prefabs/Enemies/World_1/boss_world_1_melee"));
  EXPECT_FALSE(spawner->isSpawning());
  EXPECT_EQ(Enemies(), 0);
  EXPECT_TRUE(texts.empty());
}

TEST_F(EnemySpawnerTest, AMissingEnemyTemplateEndsTheWavesAndTheBossIsNeverReleased) {
  RegisterTemplates("Prefabs/Enemies/World_1/enemy_world_1_range_common");
  SetWorld(1);
  engine::Debug::Capture log;
  spawner->StartSpawning();
  Run(10);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Enemy prefab not found: Prefabs/Enemies/World_1/enemy_world_1_range_common"));
  EXPECT_FALSE(spawner->isSpawning());
  // The two melee enemies came at 1.5 s; the routine ends at the second group, due at 2.5 s, so
  // wave 2 never starts.
  EXPECT_EQ(Enemies(), 2);  // only the group before it
  EXPECT_FALSE(spawner->boss()->isMoving);
}

TEST_F(EnemySpawnerTest, StoppingEndsTheRoutineAndClearingRemovesEnemiesAndBoss) {
  SetWorld(1);
  spawner->StartSpawning();
  Run(2.0);
  ASSERT_EQ(Enemies(), 2);
  spawner->StopSpawning();
  // Without the stop, these 6 s would bring the groups due at 2.5 s and 5.0 s.
  EXPECT_TRUE(Run(6).empty());
  EXPECT_FALSE(spawner->isSpawning());
  spawner->ClearAllEnemies();
  // The removal gets one frame to take effect before the counts are read.
  scene_->Step(kFrame);
  EXPECT_EQ(Enemies(), 0);
  EXPECT_EQ(spawner->boss(), nullptr);
}

}  // namespace
