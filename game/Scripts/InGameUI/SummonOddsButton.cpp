/*
 * Shows the odds of the next summon and holds a running battle while they are read. ShowOdds works
 * out the odds at the tap, then leaves showing the popup and pausing to a callback given to the
 * popup queue. CloseOdds undoes only a pause made by that callback, which _pausedByOdds remembers
 * between the two.
 */
#include "Scripts/InGameUI/SummonOddsButton.h"

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/InGameUI/InGameMenuController.h"
#include "Scripts/MainMenuUI/OddsPopup.h"
#include "Scripts/MainMenuUI/PopupQueue.h"
#include "Scripts/Utilities/OddsTexts.h"
#include "engine/core/GameObject.h"

namespace InGameUI {

using GameManager::GameManagerController;
using Utilities::OddsTexts;

void SummonOddsButton::ShowOdds() {
  GameManagerController* gm = GameManagerController::instance;
  if (!gm || !popup || !gm->isDataLoaded) return;
  std::string forced;
  if (hud && hud->_forcedRandomWarrior != GameManager::AllWarriorsEnum::none) {
    forced = GameManager::ToString(hud->_forcedRandomWarrior);
  }
  const GameManager::SummonOdds odds = gm->GetSummonOdds(forced);
  MainMenuUI::PopupQueue::OpenOver(popup->gameObject().name(), [this, gm, odds] {
    popup->Show(OddsTexts::SummonTitle(), OddsTexts::SummonLines(odds, [gm](const std::string& id) {
                  return gm->GetWarriorName(id);
                }),
                odds);
    // False for a battle that is already paused or has not begun, so closing the odds leaves such
    // a battle as it was.
    _pausedByOdds = gm->hasBattleStarted && !gm->isGamePaused;
    if (_pausedByOdds) gm->PauseGame();
  });
}

void SummonOddsButton::CloseOdds() {
  if (popup) popup->Close();
  GameManagerController* gm = GameManagerController::instance;
  // The pause popup may have opened meanwhile (the window lost focus): then the battle stays paused.
  const bool pauseShown = pausePopup && pausePopup->activeSelf();
  if (gm && _pausedByOdds && !pauseShown) gm->ResumeGame();
  _pausedByOdds = false;
}

}  // namespace InGameUI
