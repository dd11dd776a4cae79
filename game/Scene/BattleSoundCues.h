#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace GameManager {
class GameManagerController;
}
namespace EnemyScripts {
class EnemySpawnerController;
}

namespace Scene {

// The battle's sounds that belong to no single control, bound to the game's
// events as the scene's authors would bind them: the wave horn, a summoned
// warrior, a summon refused for want of room, the tower's hits and fall, and
// a gem award, and the win or loss when the battle ends.
class BattleSoundCues : public engine::Component {
 public:
  const char* typeName() const override { return "BattleSoundCues"; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnBattleEnded();
  engine::Handle<GameManager::GameManagerController> _gameManager;
  engine::Handle<EnemyScripts::EnemySpawnerController> _spawner;
  std::uint64_t _endedToken = 0, _hiredToken = 0, _failedToken = 0, _waveToken = 0;
  // The tower as last seen, to hear its hits and its fall.
  float _towerHealth = -1;
  bool _towerDead = false;
  // The battle's gem awards as last seen, to hear a new one drop.
  std::int64_t _gems = -1;
};

}  // namespace Scene
