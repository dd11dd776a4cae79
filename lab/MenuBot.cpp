#include "lab/MenuBot.h"

#include <string>

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "Scripts/Tutorial/TutorialStepController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "lab/BattleView.h"
#include "lab/GameLaunch.h"
#include "lab/Policy.h"

namespace lab {

namespace {

// The controls that close or advance a popup, in the order a player meets them.
const char* const kPopupControls[] = {"NextPrizeArea", "Close_Button", "CloseUpgradePopupButton",
                                      "InfoPopup/Close_Button", "CollectButton"};

bool TapFirstShown(GameLaunch& game) {
  for (const char* name : kPopupControls) {
    if (game.finger().Tap(name)) return true;
  }
  return false;
}

// The control the tutorial's shown step points at.
bool TapTutorialTarget(GameLaunch& game) {
  const Tutorial::TutorialController* tutorial = Tutorial::TutorialController::instance;
  const Tutorial::TutorialStepController* step = tutorial ? tutorial->ShownStep() : nullptr;
  if (!step) return false;
  const std::string name = step->gameObject().name();
  return game.finger().Tap(name + "_SubTarget") || game.finger().Tap(name + "_Target");
}

}  // namespace

bool MenuBot::ClearPopups(GameLaunch& game, double maxSeconds) {
  const double until = engine::Time::unscaledTime() + maxSeconds;
  // A reveal takes a moment to accept the next tap: quiet for a second and a half means done.
  double quietSince = engine::Time::unscaledTime();
  while (engine::Time::unscaledTime() < until) {
    if (!game.finger().down() && TapFirstShown(game)) quietSince = engine::Time::unscaledTime();
    if (engine::Time::unscaledTime() - quietSince > 1.5) return true;
    game.Step();
  }
  return false;
}

bool MenuBot::PlayTutorial(GameLaunch& game, Policy& policy, double maxSeconds) {
  GameManager::GameManagerController& gm = game.gm();
  const double until = engine::Time::unscaledTime() + maxSeconds;
  while (engine::Time::unscaledTime() < until) {
    if (Tutorial::TutorialController::IsTutorialDone() && gm.hasBattleStarted) return true;
    if (!game.finger().down() && !TapTutorialTarget(game)) {
      if (gm.hasBattleStarted) {
        policy.Act(BattleView::Read(gm.battleTimer()), game.finger());
      } else if (!TapFirstShown(game)) {
        // Between the tutorial's steps: a lost first battle is played again; after
        // the level-up the player goes back to the battle tab alone.
        const int step = Tutorial::TutorialController::TutorialStepReached();
        if (step <= 1) {
          game.finger().Tap("BattleButton");
        } else if (!game.finger().CanTap("BattleButton")) {
          game.finger().Tap("MainMenuSwitchButton");
        }
      }
    }
    game.Step();
  }
  return false;
}

}  // namespace lab
