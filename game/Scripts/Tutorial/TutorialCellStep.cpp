/*
 * Collects the warrior cells under the card grid when the step starts, then finds the one to
 * upgrade by comparing text ids. The data check needs no cells: it weighs the warrior's first card
 * cost against what the first chest brings.
 */
#include "Scripts/Tutorial/TutorialCellStep.h"

#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/WarriorUpgradeCellController.h"
#include "Scripts/Tutorial/TutorialStep_1.h"
#include "engine/core/GameObject.h"
#include "engine/json/JsonNode.h"

namespace Tutorial {

void TutorialCellStep::StartTutorialStep() {
  // A step can start again after a reset, so the earlier run's handles are dropped first.
  _allControllers.clear();
  if (CardsGridParent) {
    for (auto* cell : CardsGridParent->GetComponentsInChildren<MainMenuUI::WarriorUpgradeCellController>(true)) {
      _allControllers.emplace_back(cell);
    }
  }
  TutorialStepController::StartTutorialStep();
}

MainMenuUI::WarriorUpgradeCellController* TutorialCellStep::FindCell() const {
  const std::string id = GameManager::ToString(WarriorIdToUpgrade);
  for (const auto& handle : _allControllers) {
    MainMenuUI::WarriorUpgradeCellController* cell = handle.get();
    // Destroyed cells and cells without a warrior id yet are passed over.
    if (cell && cell->WarriorId() && *cell->WarriorId() == id) return cell;
  }
  return nullptr;
}

std::string TutorialCellStep::DataProblem(const engine::JsonNode& warriorsData) const {
  const std::string id = GameManager::ToString(WarriorIdToUpgrade);
  const std::string where = "JSON/warriorsData: " + id + ": ";
  if (WarriorIdToUpgrade == GameManager::AllWarriorsEnum::none || !warriorsData.Has(id)) {
    return where + "missing, yet the tutorial levels this warrior up";
  }
  const engine::JsonNode needed = warriorsData[id]["UpgradeCardsAmount"];
  const std::optional<int> cards = needed.exists() ? needed.TryInt() : std::nullopt;
  const int given = TutorialStep_1::RiggedChestCards(id);
  // A missing or non-integer amount is reported like one that is too high. For warrior_2_common
  // the chest gives 15, so 15 passes and 16 fails; a warrior outside the chest counts as 0.
  if (!cards || *cards > given) {
    return where + "UpgradeCardsAmount: the tutorial's first chest gives " + std::to_string(given) +
           " cards of this warrior, too few for its first level-up";
  }
  return {};
}

}  // namespace Tutorial
