/*
 * Carries the tutorial from the end of its battle back to the main menu and through the reward
 * popup. One listener waits for the return; a second waits for the popup to open and is then
 * reused for its closing. The blocker is up between these stages and comes down only while the
 * popup is open.
 */
#include "Scripts/Tutorial/TutorialStep_2.h"

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/InGameUI/InGameMenuController.h"
#include "Scripts/MainMenuUI/BattleMenuController.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"

namespace Tutorial {

void TutorialStep_2::StartTutorialStep() {
  // Kept in a member because OnReturnToMainMenu branches on it later, after the player has
  // collected.
  _worldRewardComing = GameManagerController && GameManagerController->NewWorldUnlocked();
  if (GameManagerController) {
    _returnToMainMenu.Listen(*GameManagerController, GameManagerController->OnReturnToMainMenu,
                             [this] { OnReturnToMainMenu(); });
  }
  TutorialStepController::StartTutorialStep();
}

void TutorialStep_2::ExecuteTutorialStep() {
  TutorialStepController::ExecuteTutorialStep();
  if (InGamePlayMenuController) InGamePlayMenuController->ClearForcedWarrior();
  if (CollectButton) CollectButton->onClick.Invoke();
  ShowBlockingObject();
}

void TutorialStep_2::OnReturnToMainMenu() {
  ShowBlockingObject();
  _returnToMainMenu.Stop();
  if (!_worldRewardComing || !BattleMenuController) {
    // Lost: no world was reached and no reward will open.
    engine::Debug::LogWarning("TutorialStep_2: the tutorial battle was lost; it is played again");
    CallStep(0);
    return;
  }
  // Subscribing comes before the check for an open popup, so both cases lead to
  // OnRewardPopupOpened.
  _rewardPopup.Listen(*BattleMenuController, BattleMenuController->OnChestRewardPopupOpened,
                      [this] { OnRewardPopupOpened(); });
  // A reward that opened during the fade back is already on screen.
  if (BattleMenuController->openRewardPopup()) OnRewardPopupOpened();
}

void TutorialStep_2::OnRewardPopupOpened() {
  _rewardPopup.Stop();
  // The same listener now waits for the close, so another opening is no longer handled here.
  _rewardPopup.Listen(*BattleMenuController, BattleMenuController->OnChestRewardPopupClosed, [this] {
    _rewardPopup.Stop();
    ShowBlockingObject();
    CallStep(3);
  });
  HideBlockingObject();
}

void TutorialStep_2::Abandon() {
  _returnToMainMenu.Stop();
  _rewardPopup.Stop();
  TutorialStepController::Abandon();
}

}  // namespace Tutorial
