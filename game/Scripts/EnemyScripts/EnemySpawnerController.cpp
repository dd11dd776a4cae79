/*
 * Runs one battle's enemy release as a single long coroutine: the boss walks to its stop point,
 * the waves follow on timers, then the boss is let go. StartSpawning sets the world and wave
 * number that the routine reads; every later step happens inside SpawnEnemies, which looks up data
 * by built keys such as "Wave_2" and waits between steps. The boss is kept as a handle and looked
 * up again after waits, since it can be gone by then. Wave text goes out through events while a
 * copy stays in the component.
 */
#include "Scripts/EnemyScripts/EnemySpawnerController.h"

#include <string>

#include "Scripts/EnemyScripts/EnemyController.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/platform/Resources.h"

namespace EnemyScripts {

namespace {

using GameManager::GameManagerController;

std::string TemplatePath(int world, const std::string& enemyId) {
  return "Prefabs/Enemies/World_" + std::to_string(world) + "/" + enemyId;
}

// The world number an enemy id names: the third piece between "_"
// ("enemy_world_2_range_epic" → 2).
int WorldOfEnemyId(const std::string& id) {
  // In "enemy_world_2_range_epic" the underscores sit at 5, 11 and 13, so one character from 12 is
  // read: "2". An id with fewer than two underscores, such as "none", gives 0. The piece must
  // start with a number, because stoi throws otherwise.
  size_t first = id.find('_');
  size_t second = first == std::string::npos ? first : id.find('_', first + 1);
  if (second == std::string::npos) return 0;
  size_t third = id.find('_', second + 1);
  return std::stoi(id.substr(second + 1, third - second - 1));
}

// Clears the spawning flag however the routine ends (finished, stopped, or
// destroyed with its component).
struct SpawningFlag {
  bool& flag;
  explicit SpawningFlag(bool& f) : flag(f) { flag = true; }
  ~SpawningFlag() { flag = false; }
};

}  // namespace

// Both numbers must be set before StartRoutine, because the routine's first step already runs
// inside that call.
void EnemySpawnerController::StartSpawning() {
  GameManagerController* manager = GameManagerController::instance;
  _worldNumber = manager ? manager->CurrentWorld() : 0;
  waveNumber = 1;
  StartRoutine(SpawnEnemies());
}

// Enemies already on the field stay; ClearAllEnemies removes those.
void EnemySpawnerController::StopSpawning() { StopAllRoutines(); }

void EnemySpawnerController::ClearAllEnemies() {
  for (engine::GameObject* enemy : scene().FindGameObjectsWithTag("Enemy")) scene().Destroy(enemy);
  for (engine::GameObject* boss : scene().FindGameObjectsWithTag("Enemy_Boss")) scene().Destroy(boss);
}

// An object already marked for destruction counts as gone, even while the handle still reaches it,
// so callers need only the null check.
EnemyController* EnemySpawnerController::boss() const {
  engine::GameObject* object = _boss.get();
  if (!object || object->destroyPending()) return nullptr;
  return object->GetComponent<EnemyController>();
}

void EnemySpawnerController::UpdateWaveText(const std::string& waveName) {
  _waveText = waveName;
  _waveTextShown = true;
  OnUpdateWaveText.Invoke(_waveText);
}

void EnemySpawnerController::ResetWaveText() {
  _waveText = "Wave 1";
  _waveTextShown = false;
  OnResetWaveText.Invoke();
}

// With three waves, 1 to 3 give "Wave 1" to "Wave 3" and 4 gives "Boss Wave".
std::string EnemySpawnerController::WaveTextFor(int wave, int waveCount) const {
  return wave == waveCount + 1 ? "Boss Wave" : "Wave " + std::to_string(wave);
}

// Polls instead of waiting for a signal, so release resumes up to about one hold step after the
// pause ends. SpawnEnemies awaits this after its timed waits; a pause that begins during such a
// wait is noticed only when the wait is over.
engine::Routine EnemySpawnerController::PauseHold() {
  while (GameManagerController::instance && GameManagerController::instance->isGamePaused) {
    co_await engine::WaitForSeconds{kHoldStep};
  }
}

engine::Routine EnemySpawnerController::SpawnEnemies() {
  SpawningFlag spawning(_isSpawning);
  GameManagerController* manager = GameManagerController::instance;
  // Before the start-up has read the data files there is nothing to release.
  while (!manager || !manager->enemySpawnData.exists()) {
    co_await engine::WaitForSeconds{kHoldStep};
    // Read again after each wait, as the manager may have appeared in the meantime.
    manager = GameManagerController::instance;
  }
  const engine::JsonNode world = manager->enemySpawnData["Worlds"]["World_" + std::to_string(_worldNumber)];
  co_await PauseHold();

  // The boss walks in first and waits at its stop point while the waves run.
  const std::string bossId = world["Boss_Wave"]["BossType"].AsString();
  const engine::ObjectTemplate* bossTemplate = engine::Resources::LoadTemplate(TemplatePath(_worldNumber, bossId));
  // Without a boss template the routine ends here, before any wave is released.
  if (!bossTemplate) {
    engine::Debug::LogError("Boss prefab not found: " + TemplatePath(_worldNumber, bossId));
    co_return;
  }
  engine::GameObject* bossObject = scene().Instantiate(*bossTemplate, bossSpawnPoint->position());
  _boss = bossObject;
  if (EnemyController* bossUnit = boss()) {
    bossUnit->BossEnter();
    if (bossUnit->navMeshAgentInst) bossUnit->navMeshAgentInst->SetDestination(bossStopPoint->position());
  }
  // Holds back the waves until the boss arrives, so the first wave's StartDelay counts from then.
  // The boss is fetched anew each frame; if it is gone before arriving, the loop ends and the
  // waves still run.
  while (EnemyController* bossUnit = boss()) {
    const engine::Vector2 at = bossUnit->transform().position().xy();
    // Only x and y are compared, so a difference in depth cannot keep the boss from arriving.
    if (engine::Vector2::Distance(at, bossStopPoint->position().xy()) <= kBossStopDistance) {
      bossUnit->BossStopPointReached();
      break;
    }
    co_await engine::EndOfFrame{};
  }

  const int waveCount = static_cast<int>(world["Waves"].Count());
  engine::Debug::Log("Waves Count: " + std::to_string(waveCount) + " waveNumber " + std::to_string(waveNumber));
  UpdateWaveText(WaveTextFor(waveNumber, waveCount));

  // Leaves waveNumber at waveCount + 1, the value WaveTextFor shows as the boss wave. With no
  // waves listed the body is skipped and the boss delay follows directly.
  while (waveNumber < waveCount + 1) {
    UpdateWaveText(WaveTextFor(waveNumber, waveCount));
    const engine::JsonNode wave = world["Waves"]["Wave_" + std::to_string(waveNumber)];
    engine::Debug::Log("Wave " + std::to_string(waveNumber) + " started");
    co_await engine::WaitForSeconds{wave["StartDelay"].AsFloat()};
    co_await PauseHold();

    const engine::JsonNode groups = wave["EnemiesToSpawn"];
    for (int k = 1; k <= static_cast<int>(groups.Count()); ++k) {
      const engine::JsonNode group = groups["Spawn_" + std::to_string(k)];
      // Delays add up: with a StartDelay of 2 and SpawnDelays of 1 and 3, the groups appear about
      // 3 and 6 seconds after the wave begins, pauses aside.
      co_await engine::WaitForSeconds{group["SpawnDelay"].AsFloat()};
      co_await PauseHold();

      // The whole group appears in this frame.
      const int count = group["EnemiesCount"].AsInt();
      for (int i = 0; i < count; ++i) {
        std::string enemyId;
        if (EnemyTypeToSpawn != EnemyType::none) {
          enemyId = ToString(EnemyTypeToSpawn);
          _worldNumber = WorldOfEnemyId(enemyId);
        } else {
          enemyId = group["EnemyType"].AsString();
        }
        const std::string path = TemplatePath(_worldNumber, enemyId);
        const engine::ObjectTemplate* enemyTemplate = engine::Resources::LoadTemplate(path);
        if (!enemyTemplate) {
          engine::Debug::LogError("Enemy prefab not found: " + path);
          co_return;
        }
        // A random height for each enemy keeps a group that appears in one frame from starting on
        // a single point.
        const float offset = engine::Random::Range(-kSpawnSpreadY, kSpawnSpreadY);
        scene().Instantiate(*enemyTemplate, spawnPoint->position() + engine::Vector3(0, offset, 0));
      }
    }
    ++waveNumber;
  }

  co_await engine::WaitForSeconds{world["Boss_Wave"]["StartDelay"].AsFloat()};
  co_await PauseHold();
  // The boss may have died during the waves; then neither the text changes nor anything is
  // released.
  if (EnemyController* bossUnit = boss()) {
    UpdateWaveText(WaveTextFor(waveNumber, waveCount));
    bossUnit->ActivateBossMovement();
  }
}

}  // namespace EnemyScripts
