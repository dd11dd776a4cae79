// One frame of a battle in full: every unit choosing its target, walking on
// the navigation mesh, attacking and shooting, the tower and the game
// manager, with 200 or 1,000 units on the field. The units come from the
// real templates and data files; they are made very hard to kill so the
// field stays as full as it started while the armies meet and fight.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Scene/BattlefieldBuilder.h"
#include "Scene/UnitTemplates.h"
#include "Scripts/EnemyScripts/EnemyController.h"
#include "Scripts/EnemyScripts/EnemySpawnerController.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "Scripts/WarriorScripts/WarriorController.h"
#include "Scripts/WarriorScripts/WarriorsTowerController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Resources.h"
#include "engine/platform/StoredSettings.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kUnbreakable = 1e12f;

const char* const kWarriors[] = {"warrior_1_common", "warrior_2_common", "warrior_3_common"};
const char* const kEnemies[] = {"enemy_world_1_melee_common", "enemy_world_1_range_common",
                                "enemy_world_1_tank_common"};

struct BattleField {
  std::unique_ptr<engine::Scene> scene;
  GameManager::GameManagerController* gm = nullptr;

  explicit BattleField(int units) {
    engine::Debug::SetStderrEnabled(false);
    engine::Time::Reset();
    engine::Random::Seed(1);
    engine::StoredSettings::instance().DeleteAll();
    Tutorial::TutorialController::SetIsTutorialDone(true);
    engine::StoredSettings::instance().SetInt("CurrentWorld", 1);
    Scene::RegisterUnitTemplates();

    scene = std::make_unique<engine::Scene>();
    scene->BeginBuild();
    gm = scene->CreateGameObject("GameManager")->AddComponent<GameManager::GameManagerController>();
    Scene::BuildBattlefield(*scene, *gm);
    scene->EndBuild();
    for (int i = 0; i < 10 && !gm->isDataLoaded; ++i) scene->Step(kFrame);

    gm->StartGame();
    // The field is filled here instead of by the waves.
    gm->enemySpawnerControllerInst->StopSpawning();
    gm->warriorsTowerControllerInst->maxHealth = gm->warriorsTowerControllerInst->currentHealth = kUnbreakable;

    // Warriors in rows above the tower, enemies in rows below the boss; they meet in the middle.
    const int perSide = units / 2;
    const int columns = 20;
    for (int i = 0; i < perSide; ++i) {
      const float x = -4.6f + 9.2f * static_cast<float>(i % columns) / (columns - 1);
      const float row = 0.35f * static_cast<float>(i / columns);
      Place(engine::Resources::LoadTemplate(std::string("Prefabs/Warriors/") + kWarriors[i % 3]), {x, -4.5f + row, 0});
      Place(engine::Resources::LoadTemplate(std::string("Prefabs/Enemies/World_1/") + kEnemies[i % 3]),
            {x, 4.5f - row, 0});
    }
    // Let the armies close in before timing.
    for (int i = 0; i < 120; ++i) scene->Step(kFrame);
  }

  void Place(const engine::ObjectTemplate* tpl, engine::Vector3 at) {
    if (!tpl) return;
    engine::GameObject* unit = scene->Instantiate(*tpl, at);
    if (auto* w = unit->GetComponent<WarriorScripts::WarriorController>()) w->maxHealth = w->currentHealth = kUnbreakable;
    if (auto* e = unit->GetComponent<EnemyScripts::EnemyController>()) e->maxHealth = e->currentHealth = kUnbreakable;
  }

  int UnitsOnField() const {
    return static_cast<int>(scene->FindGameObjectsWithTag("Warrior").size() +
                            scene->FindGameObjectsWithTag("Enemy").size() +
                            scene->FindGameObjectsWithTag("Enemy_Boss").size());
  }
};

void BM_BattleFrame(benchmark::State& state) {
  BattleField field(static_cast<int>(state.range(0)));
  for (auto _ : state) field.scene->Step(kFrame);
  state.counters["units"] = field.UnitsOnField();
  // How many seconds of battle a headless run plays per second of real time.
  state.counters["gameSecondsPerSecond"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BattleFrame)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
