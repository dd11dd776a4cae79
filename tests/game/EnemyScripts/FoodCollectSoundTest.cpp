/*
 * Runs a real battle until an ordinary enemy is on the field, kills it in one blow and checks that
 * exactly two more clips are queued.
 */
#include <gtest/gtest.h>

#include "game/Scene/GameSceneFixture.h"
#include "Scripts/Audio/AudioManager.h"
#include "Scripts/EnemyScripts/EnemyController.h"

namespace {

// An enemy killed pays its food with the food-collect sound, beside its death sound.
class FoodCollectSound : public GameSceneFixture {};

TEST_F(FoodCollectSound, AKillSoundsTheFoodItPays) {
  PresetTutorialDone();
  Launch();
  gm().StartBattleClicked();
  EnemyScripts::EnemyController* enemy = nullptr;
  RunUntil(
      [&] {
        for (auto* e : scene().FindObjectsOfType<EnemyScripts::EnemyController>(false)) {
          if (!e->isBoss) enemy = e;
        }
        return enemy != nullptr;
      },
      30);
  ASSERT_NE(enemy, nullptr);
  gm().PauseGame();
  RunFor(3);
  Audio::AudioManager* audio = Audio::AudioManager::instance();
  // No frame runs between this reading and the check below, so the difference is what Damage
  // queues during its own call.
  const int before = audio->currentQueuedClips();
  enemy->Damage(1e9f);
  EXPECT_EQ(audio->currentQueuedClips(), before + 2) << "the food and the death";
}

}  // namespace
