/*
 * Drives a launched game through one battle by tapping its buttons and stepping its logic, then
 * reads the result from the game manager. Play gets the battle started and hands over to Finish,
 * which alternates one policy turn with one logic step until the battle is decided or time runs
 * out. Summons and merges are inferred from the game state around each step, so the policy reports
 * nothing itself.
 */
#include "lab/BattleRunner.h"

#include <algorithm>

#include "Scripts/EnemyScripts/EnemyController.h"
#include "Scripts/EnemyScripts/EnemySpawnerController.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/GameManager/GameOverPopUpController.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "Scripts/WarriorScripts/WarriorController.h"
#include "Scripts/WarriorScripts/WarriorsTowerController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "lab/BattleView.h"
#include "lab/GameLaunch.h"
#include "lab/Policy.h"

namespace lab {

namespace {

using GameManager::GameManagerController;

// How often the warriors on the field are counted (logic steps).
constexpr int kCountEverySteps = 30;

// Dead warriors can still be found by tag while their objects exist, so IsDead is checked as well.
int WarriorsAlive(const engine::Scene& scene) {
  int alive = 0;
  for (engine::GameObject* o : scene.FindGameObjectsWithTag("Warrior")) {
    const auto* w = o->GetComponent<WarriorScripts::WarriorController>();
    if (w && !w->IsDead) ++alive;
  }
  return alive;
}

bool PopupShown(const GameManagerController& gm) {
  return gm.gameOverPopUpControllerInst && gm.gameOverPopUpControllerInst->gameObject().activeInHierarchy();
}

}  // namespace

// If the button cannot be tapped or the battle does not start in time, the default outcome comes
// back with started false, which sets it apart from a battle that was lost.
BattleOutcome BattleRunner::Play(GameLaunch& game, Policy& policy, double maxSeconds, bool collect) {
  GameManagerController& gm = game.gm();
  if (!game.TapWhenShown("BattleButton", 30)) return {};
  if (!game.StepUntil([&] { return gm.hasBattleStarted; }, 5)) return {};
  return Finish(game, policy, maxSeconds, collect);
}

BattleOutcome BattleRunner::Finish(GameLaunch& game, Policy& policy, double maxSeconds, bool collect) {
  BattleOutcome out;
  GameManagerController& gm = game.gm();
  if (!gm.hasBattleStarted) return out;
  out.started = true;

  const auto* tower = gm.warriorsTowerControllerInst;
  const auto* spawner = gm.enemySpawnerControllerInst;
  int step = 0;
  // The tower's fall ends the loop by itself, because the game manager clears hasBattleStarted
  // only some time later. Line-up of the two conditions also decides won below.
  while (gm.hasBattleStarted && !(tower && tower->isDead)) {
    if (gm.battleTimer() >= maxSeconds) break;
    // A world's first battle may show the introduction of automatic summoning
    // over the summon button: the player does what it says.
    const Tutorial::TutorialController* tutorial = Tutorial::TutorialController::instance;
    if (tutorial && tutorial->AutoSummonFeature && tutorial->AutoSummonFeature->activeInHierarchy() &&
        !game.finger().down() && game.finger().Tap("AutoSummonFeature_Target")) {
      game.Step();
      // This step belongs to the introduction: the policy gets no turn and the step is not counted
      // towards the warrior sampling.
      continue;
    }
    const BattleView view = BattleView::Read(gm.battleTimer());
    const int tapsBefore = game.finger().taps();
    const int foodBefore = view.food;
    policy.Act(view, game.finger());
    const bool tapped = game.finger().taps() != tapsBefore;
    // Mergeable slots are counted before and after the step; 3 before and 2 after count as one
    // merge. A step adds at most one merge, however far the number drops.
    int mergeable = 0;
    for (const BattleView::Slot& s : view.slots) mergeable += s.canMerge ? 1 : 0;
    game.Step();
    if (tapped) {
      // A summon takes its food at once; a merge empties its slot.
      if (gm.CurrentFood() < foodBefore) ++out.summons;
      int after = 0;
      for (const BattleView::Slot& s : BattleView::Read(0).slots) after += s.canMerge ? 1 : 0;
      if (after < mergeable) ++out.merges;
    }
    // Sampling every 30 steps keeps the scene search cheap; a peak between two samples is not
    // seen.
    if (++step % kCountEverySteps == 0) out.peakWarriors = std::max(out.peakWarriors, WarriorsAlive(game.scene()));
  }

  out.seconds = gm.battleTimer();
  out.foodLeft = gm.CurrentFood();
  out.coins = gm.CurrentGameplayCoins();
  out.gems = gm.CurrentGameplayGemsWon();
  if (tower && tower->maxHealth > 0) out.towerHealth = std::max(0.0f, tower->currentHealth) / tower->maxHealth;
  const EnemyScripts::EnemyController* boss = spawner ? spawner->boss() : nullptr;
  if (boss && !boss->IsDead && boss->maxHealth > 0) out.bossHealth = boss->currentHealth / boss->maxHealth;
  // A win is the battle flag cleared with the tower standing. After a timeout the flag is still
  // set, so won and ended both stay false.
  out.won = !gm.hasBattleStarted && !(tower && tower->isDead);
  out.ended = out.won || (tower && tower->isDead);
  // A loss that need not be collected returns here, while a win still waits for the popup to learn
  // its chest.
  if (!out.ended || (!collect && !out.won)) return out;

  // The end popup shows the chest the end added; COLLECT takes the player back.
  game.StepUntil([&] { return PopupShown(gm); }, 10);
  if (PopupShown(gm)) {
    const auto& chest = gm.gameOverPopUpControllerInst->shownChest();
    if (chest) out.chest = GameManager::ToString(*chest);
  }
  if (collect) {
    game.TapWhenShown("CollectButton", 20);
    game.StepUntil([&] { return !gm.hasBattleStarted && game.finger().CanTap("BattleButton"); }, 10);
  }
  return out;
}

}  // namespace lab
