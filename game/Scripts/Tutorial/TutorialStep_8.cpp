/*
 * Clicks upgrade on the chosen warrior's card, then calls step 9.
 */
#include "Scripts/Tutorial/TutorialStep_8.h"

#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/WarriorUpgradeCellController.h"
#include "engine/core/Debug.h"

namespace Tutorial {

void TutorialStep_8::ExecuteTutorialStep() {
  MainMenuUI::WarriorUpgradeCellController* cell = FindCell();
  // Unlike step 7, a missing card ends the handler here, so step 9 is not called.
  if (!cell) {
    engine::Debug::LogError("TutorialStep_8: Warrior with id " + GameManager::ToString(WarriorIdToUpgrade) +
                            " not found");
    return;
  }
  cell->OnUpgradeClicked();
  TutorialStepController::ExecuteTutorialStep();
  CallStep(9);
}

}  // namespace Tutorial
