/*
 * Plays the battle's sounds by watching the game manager, the enemy spawner and the tower. Start
 * subscribes to their events for summons, waves and the end of the battle. Gems and tower damage
 * are instead found in Update, which compares each frame with the values remembered from the last
 * one. OnDestroy gives the subscriptions back.
 */
#include "Scene/BattleSoundCues.h"

#include <string>

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/EnemyScripts/EnemySpawnerController.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/WarriorScripts/WarriorsTowerController.h"

namespace Scene {

using Audio::AudioManager;
using GameManager::GameManagerController;

// Needs GameManagerController::instance to be set already: without it nothing is subscribed, and
// no later attempt is made. A missing spawner only costs the wave sound.
void BattleSoundCues::Start() {
  GameManagerController* gm = GameManagerController::instance;
  if (!gm) return;
  _gameManager = gm;
  engine::Handle<BattleSoundCues> self(this);
  _endedToken = gm->OnBattleEnded.Subscribe([self] {
    if (BattleSoundCues* cues = self.get()) cues->OnBattleEnded();
  });
  // Deck slots summon often: these take their turn under the cap like unit sounds.
  _hiredToken = gm->OnHireWarrior.Subscribe([] { AudioManager::PlayQueuedAudioClip("WarriorSummoned"); });
  _failedToken = gm->OnFailedToHireWarrior.Subscribe([](bool) { AudioManager::PlayAudioClip("Denied"); });
  if (EnemyScripts::EnemySpawnerController* spawner = gm->enemySpawnerControllerInst) {
    _spawner = spawner;
    _waveToken = spawner->OnUpdateWaveText.Subscribe([](const std::string&) { AudioManager::PlayAudioClip("WaveStart"); });
  }
}

// Without a manager or tower this falls to "BattleWon"; only a tower found dead counts as a loss.
void BattleSoundCues::OnBattleEnded() {
  GameManagerController* gm = _gameManager.get();
  const auto* tower = gm ? gm->warriorsTowerControllerInst : nullptr;
  AudioManager::PlayAudioClip(tower && tower->IsTowerDead() ? "BattleLost" : "BattleWon");
}

void BattleSoundCues::Update() {
  GameManagerController* gm = _gameManager.get();
  const WarriorScripts::WarriorsTowerController* tower = gm ? gm->warriorsTowerControllerInst : nullptr;
  // Outside a battle the memory is cleared, -1 meaning no reading yet. Otherwise a tower that
  // ended one battle at 500 and began the next at 300 would sound as if hit.
  if (!gm || !gm->hasBattleStarted) {
    _towerHealth = -1;
    _towerDead = false;
    _gems = -1;
    return;
  }
  // The first reading only sets the baseline. Going from 2 gems to 5 in one frame plays a single
  // sound.
  if (_gems >= 0 && gm->CurrentGameplayGems() > _gems) AudioManager::PlayAudioClip("Gems");
  _gems = gm->CurrentGameplayGems();
  if (!tower) return;
  // Sounds once, on the change to dead. The killing blow plays no "TowerHit", since that branch
  // needs a living tower. A drop from 100 to 80 does, while healing is silent and just raises the
  // baseline.
  if (tower->isDead && !_towerDead) {
    AudioManager::PlayAudioClip("TowerDestroyed");
  } else if (!tower->isDead && _towerHealth >= 0 && tower->currentHealth < _towerHealth) {
    AudioManager::PlayQueuedAudioClip("TowerHit");
  }
  _towerDead = tower->isDead;
  _towerHealth = tower->currentHealth;
}

// Each token goes back to the object that issued it, and only if its handle still yields one;
// manager and spawner are checked separately.
void BattleSoundCues::OnDestroy() {
  if (GameManagerController* gm = _gameManager.get()) {
    gm->OnBattleEnded.Unsubscribe(_endedToken);
    gm->OnHireWarrior.Unsubscribe(_hiredToken);
    gm->OnFailedToHireWarrior.Unsubscribe(_failedToken);
  }
  if (EnemyScripts::EnemySpawnerController* spawner = _spawner.get()) spawner->OnUpdateWaveText.Unsubscribe(_waveToken);
}

}  // namespace Scene
