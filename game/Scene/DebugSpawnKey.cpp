/*
 * On a Space press during a battle, picks a random entry of the deck's Common list and has the
 * game manager spawn it.
 */
#include "Scene/DebugSpawnKey.h"

#include "Scripts/GameManager/GameManagerController.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"

namespace Scene {

void DebugSpawnKey::Update() {
  if (!engine::Input::GetKeyDown(engine::Key::Space)) return;
  GameManager::GameManagerController* manager = GameManager::GameManagerController::instance;
  if (!manager || !manager->hasBattleStarted) return;
  const auto deck = manager->PlayerDeck.find(GameManager::WarriorTier::Common);
  // An empty list must stop here, since no index into it would be valid.
  if (deck == manager->PlayerDeck.end() || deck->second.empty()) return;
  const int pick = engine::Random::Range(0, static_cast<int>(deck->second.size()));
  manager->SpawnWarrior(deck->second[pick], 1);
}

}  // namespace Scene
