#include "Scripts/Tutorial/TutorialStep_1.h"

#include "Scripts/GameManager/GameManagerController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Tutorial {

void TutorialStep_1::StartTutorialStep() {
  if (GameManagerController) {
    GameManagerController->PauseGame();
    // The first chest is known in advance: coins and the cards the level-up
    // at the end of the tutorial needs.
    using GameManager::ChestType;
    GameManagerController->SetNextRiggedChest(
        ChestType::Common, {{"coins", GameManagerController->GetRandomCoinsForChest(ChestType::Common)},
                            {"warrior_2_common", 15},
                            {"warrior_1_common", 5}});
    _battleEnded.Listen(*GameManagerController, GameManagerController->OnBattleEnded, [this] { OnBattleEnded(); });
  }
  if (PauseButton) PauseButton->SetActive(false);
  TutorialStepController::StartTutorialStep();
}

void TutorialStep_1::ExecuteTutorialStep() {
  if (SummonButton) SummonButton->onClick.Invoke();
  if (GameManagerController) GameManagerController->ResumeGame();
  TutorialStepController::ExecuteTutorialStep();
  HideBlockingObject();
}

void TutorialStep_1::OnBattleEnded() {
  if (PauseButton) PauseButton->SetActive(true);
  _battleEnded.Stop();
  if (GameManagerController) GameManagerController->AddGems(kBattleEndGems, true);
  CallStep(2);
}

}  // namespace Tutorial
