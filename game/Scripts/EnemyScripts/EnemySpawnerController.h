#pragma once

#include <string>

#include "Scripts/EnemyScripts/EnemyType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace EnemyScripts {

class EnemyController;

// Releases the current world's enemies during a battle, as "JSON/enemySpawnData"
// lists them: the boss first, walking in to its stop point, then the numbered
// waves group by group on their timers alone (killing enemies never speeds
// them up), and last the boss itself, "StartDelay" seconds after the last
// group. Started by the game manager when a battle starts; the game manager
// stops its routines when the battle ends.
class EnemySpawnerController : public engine::Component {
 public:
  // Every enemy id; also the keys of "JSON/enemiesData" and the names of the
  // enemy templates under "Prefabs/Enemies/World_{w}/" (see EnemyType.h).
  using EnemyType = EnemyScripts::EnemyType;

  const char* typeName() const override { return "EnemySpawnerController"; }

  // --- Set on the battlefield ----------------------------------------------------
  engine::Transform* spawnPoint = nullptr;
  engine::Transform* bossSpawnPoint = nullptr;
  engine::Transform* bossStopPoint = nullptr;

  // Number of the wave being released; the number of waves + 1 (the boss
  // wave) once every wave is out.
  int waveNumber = 1;

  // How far ordinary enemies are moved up or down from the spawn point, and
  // how close the boss must come to its stop point to count as there.
  static constexpr float kSpawnSpreadY = 0.2f;
  static constexpr float kBossStopDistance = 0.1f;
  // The pause hold's polling step, and the wait while the data is missing.
  static constexpr float kHoldStep = 0.1f;

  // Called when a battle starts: takes the current world and runs the wave
  // routine, whose first step runs within this call.
  void StartSpawning();
  // Ends the wave routine wherever it stands.
  void StopSpawning();
  // Destroys every ordinary enemy, then the boss.
  void ClearAllEnemies();

  // The wave routine itself.
  engine::Routine SpawnEnemies();

  // The wave text the battle HUD shows ("Wave n", "Boss Wave"). The HUD
  // subscribes to the two events; the text is also kept here for the state dump.
  engine::Event<const std::string&> OnUpdateWaveText;
  // At battle start and on the way back to the menu: hidden, "Wave 1".
  engine::Event<> OnResetWaveText;
  void UpdateWaveText(const std::string& waveName);
  void ResetWaveText();
  const std::string& waveText() const { return _waveText; }
  bool waveTextShown() const { return _waveTextShown; }

  // The boss of the running battle while it lives; null otherwise.
  EnemyController* boss() const;
  int worldNumber() const { return _worldNumber; }
  bool isSpawning() const { return _isSpawning; }

  // Test override: when not none, every group spawns this enemy (from the
  // world folder named in its id) instead of the group's own.
  void SetEnemyTypeToSpawn(EnemyType type) { EnemyTypeToSpawn = type; }
  EnemyType enemyTypeToSpawn() const { return EnemyTypeToSpawn; }

 private:
  // While the game manager's isGamePaused is set, wait a hold step and look again.
  engine::Routine PauseHold();
  std::string WaveTextFor(int wave, int waveCount) const;

  EnemyType EnemyTypeToSpawn = EnemyType::none;
  int _worldNumber = 0;
  engine::Handle<engine::GameObject> _boss;
  std::string _waveText = "Wave 1";
  bool _waveTextShown = false;
  bool _isSpawning = false;
};

}  // namespace EnemyScripts
