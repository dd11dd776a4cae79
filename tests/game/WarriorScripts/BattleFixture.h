/*
 * Sets up a small battle for tests: JSON tables of warriors and enemies, a scene whose disabled
 * game manager holds them, and helpers that spawn units, build a tower, pass time and count
 * objects. SetUp resets the clock and the stored settings before it creates the scene, since these
 * outlive a single test; the unit templates it registers are removed again in TearDown. The tables
 * reach the manager as parsed copies, so a test that edits them must call Reload for the manager
 * to see the change. Spawned objects belong to the scene, and the pointers handed out are
 * borrowed.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Scene/UnitTemplates.h"
#include "Scripts/EnemyScripts/EnemyController.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/WarriorScripts/WarriorController.h"
#include "Scripts/WarriorScripts/WarriorsTowerController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/json/JsonDocument.h"
#include "engine/platform/Resources.h"
#include "engine/platform/StoredSettings.h"
#include "engine/tween/Tween.h"

namespace BattleFixture {

using nlohmann::ordered_json;

// The given stats replace defaults by name and the rest keep the base values, so a test names only
// what matters to it.
inline ordered_json WarriorEntry(const std::string& type, ordered_json stats) {
  ordered_json base{{"maxHealth", 100.0},    {"attackDamage", 10.0}, {"healingPoints", 0.0},
                    {"attackRange", 0.3},    {"attackCooldown", 1.0}, {"moveSpeed", 0.0},
                    {"areaRange", 0.0},      {"healingInterval", 0.0}};
  // An empty {} argument arrives as JSON null and not as an empty object; update throws on that,
  // so it is skipped and the defaults stand.
  if (stats.is_object()) base.update(stats);
  return {{"Name", type},
          {"Info", "A warrior"},
          {"Tier", "Common"},
          {"Type", type},
          {"SpawnTime", 4.0},
          {"ProjectileSpeed", 8.0},
          {"UpgradeCardsAmount", 10},
          {"UpgradeCostCoinsBase", 100},
          {"UpgradeCostCoinsStep", 50},
          {"UpgradeDamageStep", 3},
          {"UpgradeHealthStep", 20},
          {"UpgradeHealingStep", 4},
          {"Stats", base}};
}

inline ordered_json EnemyEntry(const std::string& type, ordered_json stats, int foodPerKill = 7, int coinsPerKill = 3,
                               double foodPerHp = 0.0) {
  ordered_json level{{"maxHealth", 50.0},   {"attackDamage", 5.0},     {"healingPoints", 0.0},
                     {"attackRange", 0.3},  {"attackCooldown", 1.0},   {"moveSpeed", 0.0},
                     {"areaRange", 0.0}};
  if (stats.is_object()) level.update(stats);
  // Copied after the overrides were merged, so the second difficulty carries them too and differs
  // only in health: 50 becomes 100, and a boss given 1000 has 2000.
  ordered_json harder = level;
  harder["maxHealth"] = level["maxHealth"].get<double>() * 2;
  return {{"Type", type},
          {"Name", type},
          {"ProjectileSpeed", 6.0},
          {"FoodPer_1_HP", foodPerHp},
          {"FoodPerKill", foodPerKill},
          {"CoinsPerKill", coinsPerKill},
          {"Stats", {{"Difficulty_1", level}, {"Difficulty_2", harder}}}};
}

// Units that stand still unless a test gives them speed, so positions are the test's.
inline ordered_json Warriors() {
  return {{"warrior_1_common", WarriorEntry("Melee", {})},
          {"warrior_2_common", WarriorEntry("Range", {{"attackRange", 3.0}})},
          {"warrior_4_common", WarriorEntry("Healer", {{"healingPoints", 15.0},
                                                       {"attackDamage", 0.0},
                                                       {"attackRange", 2.0},
                                                       {"attackCooldown", 0.5},
                                                       {"healingInterval", 1.0}})},
          {"warrior_5_common", WarriorEntry("AreaDamage", {{"attackRange", 3.0}, {"areaRange", 1.0}})}};
}

inline ordered_json Enemies() {
  // The boss is the exception to standing still, with a speed of 1.5. It also has nothing set per
  // kill and 0.3 as its food per health point, where the others have the opposite.
  return {{"enemy_world_1_melee_common", EnemyEntry("Melee", {})},
          {"enemy_world_1_range_common", EnemyEntry("Range", {{"attackRange", 3.0}})},
          {"enemy_world_2_healer_rare", EnemyEntry("Healer", {{"healingPoints", 12.0}, {"attackRange", 2.0}})},
          {"boss_world_1_melee", EnemyEntry("Boss", {{"maxHealth", 1000.0}, {"attackRange", 0.5}, {"moveSpeed", 1.5}},
                                            0, 0, 0.3)}};
}

// A scene with a game manager holding small data files of its own and every
// unit template registered. The manager is disabled so its start-up never
// runs; its currency and battle operations work as in the game.
class BattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::StoredSettings::instance().DeleteAll();
    scene = std::make_unique<engine::Scene>();
    gm = scene->CreateGameObject("GameManager")->AddComponent<GameManager::GameManagerController>();
    // Must come before the first scene step, or the start-up would run with the test's data.
    gm->SetEnabled(false);
    warriors = Warriors();
    enemies = Enemies();
    Reload();
    gm->generalData = Parse({{"Worlds", 4}, {"Gameplay", {{"MaxDifficultyLevel", 3}}}}, "JSON/generalData");
    Scene::RegisterUnitTemplates();
  }

  void TearDown() override {
    // The scene goes first, so that whatever its objects store while being destroyed is wiped too
    // and no unit outlives the templates.
    scene.reset();
    engine::StoredSettings::instance().DeleteAll();
    // Other suites expect a registry without the battle's templates.
    engine::Resources::ClearTemplates();
  }

  // Goes through text, so the node is a snapshot: later edits of the source JSON do not reach it.
  // The source name only labels the data.
  static engine::JsonNode Parse(const ordered_json& json, const std::string& source) {
    return engine::JsonDocument::Parse(json.dump(), source).root();
  }
  // After a test edits warriors or enemies.
  void Reload() {
    gm->warriorsData = Parse(warriors, "JSON/warriorsData");
    gm->enemiesData = Parse(enemies, "JSON/enemiesData");
  }

  engine::GameObject* Spawn(const std::string& path, engine::Vector3 at) {
    const engine::ObjectTemplate* tpl = engine::Resources::LoadTemplate(path);
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. An unknown
    // path therefore marks the test as failed and yields null, which the two helpers below pass
    // on.
    EXPECT_NE(tpl, nullptr) << path;
    return tpl ? scene->Instantiate(*tpl, at) : nullptr;
  }
  WarriorScripts::WarriorController* SpawnWarrior(const std::string& id, engine::Vector3 at) {
    engine::GameObject* g = Spawn("Prefabs/Warriors/" + id, at);
    return g ? g->GetComponent<WarriorScripts::WarriorController>() : nullptr;
  }
  // The world only picks the folder in the path and is not taken from the id: world 2 gives
  // "Prefabs/Enemies/World_2/" plus the id. Enemies filed elsewhere than World_1 need it passed.
  EnemyScripts::EnemyController* SpawnEnemy(const std::string& id, engine::Vector3 at, int world = 1) {
    engine::GameObject* g = Spawn("Prefabs/Enemies/World_" + std::to_string(world) + "/" + id, at);
    return g ? g->GetComponent<EnemyScripts::EnemyController>() : nullptr;
  }
  WarriorScripts::WarriorsTowerController* MakeTower(engine::Vector3 at, float health) {
    engine::GameObject* g = scene->CreateGameObject("Tower");
    g->SetTag("Warrior_Base");
    g->transform().SetPosition(at);
    auto* tower = g->AddComponent<WarriorScripts::WarriorsTowerController>();
    // Both values are set, so the tower starts at full health without a reset. The manager's own
    // pointer to its tower is not filled in here; a test that needs it must do so.
    tower->maxHealth = tower->currentHealth = health;
    return tower;
  }

  // Frames of 1/60 s until at least seconds of game time have passed.
  void Run(double seconds) {
    // Adding up frames of 1/60 s can leave the clock a hair short of the target. The tolerance of
    // 1e-9 in the loop below keeps that from costing an extra frame. Zero seconds run no frame at
    // all.
    const double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end - 1e-9) scene->Step(1.0f / 60);
  }

  // Runs fn inside one frame (its tween phase), as blows land in the game: objects
  // destroyed meanwhile stay readable until the frame ends. Outside a frame the
  // scene removes them at once.
  void InFrame(std::function<void()> fn) {
    // The step that fires the call runs before this function returns, so fn may capture locals by
    // reference. It is a whole frame, so units also act and the clock moves on by 1/60 s.
    engine::Tween::DelayedCall(0, std::move(fn));
    scene->Step(1.0f / 60);
  }

  int CountNamed(const std::string& name) const {
    int n = 0;
    for (const auto& o : scene->objects()) {
      // Objects awaiting removal are still in the scene's list until the frame ends, so they are
      // left out here; a count taken inside InFrame is already right.
      if (o->name() == name && !o->destroyPending()) ++n;
    }
    return n;
  }

  // Owns the manager and the spawned objects; gm and the pointers from the helpers dangle once it
  // is reset.
  std::unique_ptr<engine::Scene> scene;
  GameManager::GameManagerController* gm = nullptr;
  // The editable sources of the manager's tables, filled anew in SetUp so that one test's edits do
  // not reach the next.
  ordered_json warriors, enemies;
};

}  // namespace BattleFixture
