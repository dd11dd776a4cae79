#pragma once

#include <string>
#include <vector>

#include "Scripts/GameManager/GameTypes.h"
#include "Scripts/Tutorial/TutorialStepController.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
namespace MainMenuUI {
class WarriorUpgradeCellController;
}

namespace Tutorial {

// What steps 7 and 8 share: the warriors menu's cells, collected when the
// step shows, and the one of the warrior the tutorial levels up.
class TutorialCellStep : public TutorialStepController {
 public:
  engine::GameObject* CardsGridParent = nullptr;
  GameManager::AllWarriorsEnum WarriorIdToUpgrade = GameManager::AllWarriorsEnum::none;

  void StartTutorialStep() override;

  // The first collected cell showing WarriorIdToUpgrade, or null.
  MainMenuUI::WarriorUpgradeCellController* FindCell() const;

  // The tutorial's level-up needs a warrior of the data whose first level-up
  // the first chest pays in cards.
  std::string DataProblem(const engine::JsonNode& warriorsData) const override;

 protected:
  std::vector<engine::Handle<MainMenuUI::WarriorUpgradeCellController>> _allControllers;
};

}  // namespace Tutorial
