#include "Scripts/Tutorial/TutorialStep_1.h"

#include "Scripts/GameManager/GameManagerController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Tutorial {

namespace {
// The cards the first chest brings, besides its coins.
const GameManager::RewardList kRiggedCards{{"warrior_2_common", 15}, {"warrior_1_common", 5}};
}  // namespace

int TutorialStep_1::RiggedChestCards(const std::string& warriorId) {
  for (const auto& [id, amount] : kRiggedCards) {
    if (id == warriorId) return amount;
  }
  return 0;
}

void TutorialStep_1::StartTutorialStep() {
  if (GameManagerController) {
    GameManagerController->PauseGame();
    // The first chest is known in advance: coins and the cards the level-up
    // at the end of the tutorial needs.
    using GameManager::ChestType;
    GameManager::RewardList items{{"coins", GameManagerController->GetRandomCoinsForChest(ChestType::Common)}};
    items.insert(items.end(), kRiggedCards.begin(), kRiggedCards.end());
    GameManagerController->SetNextRiggedChest(ChestType::Common, items);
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
  // The gems are the prize of the won battle, for opening its chest at once:
  // a lost battle is played again and pays them then, so they come once.
  if (GameManagerController && GameManagerController->NewWorldUnlocked()) {
    GameManagerController->AddGems(kBattleEndGems, true);
  }
  CallStep(2);
}

void TutorialStep_1::Abandon() {
  _battleEnded.Stop();
  if (PauseButton) PauseButton->SetActive(true);
  TutorialStepController::Abandon();
}

}  // namespace Tutorial
