/*
 * Expands the card of the chosen warrior and calls step 8. A missing card is only logged: the base
 * execute and the call of step 8 still follow.
 */
#include "Scripts/Tutorial/TutorialStep_7.h"

#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/WarriorUpgradeCellController.h"
#include "engine/core/Debug.h"

namespace Tutorial {

void TutorialStep_7::ExecuteTutorialStep() {
  if (MainMenuUI::WarriorUpgradeCellController* cell = FindCell()) {
    cell->OnClickToExpand();
  } else {
    engine::Debug::LogError("TutorialStep_7: Warrior with id " + GameManager::ToString(WarriorIdToUpgrade) +
                            " not found");
  }
  TutorialStepController::ExecuteTutorialStep();
  CallStep(8);
}

}  // namespace Tutorial
