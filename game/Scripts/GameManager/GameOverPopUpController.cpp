#include "Scripts/GameManager/GameOverPopUpController.h"

#include <optional>

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/GameManager/TierMarks.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "Scripts/Utilities/AccessibilitySettings.h"
#include "Scripts/Utilities/OddsTexts.h"
#include "Scripts/Utilities/StringUtilities.h"
#include "Scripts/WarriorScripts/WarriorsTowerController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace GameManager {

void GameOverPopUpController::ShowGameOverPopUp(bool rewardChest) {
  if (gameObject().activeSelf()) return;
  gameObject().SetActive(true);
  engine::Debug::Log("ShowGameOverPopUp");
  _gameManagerController = GameManagerController::instance;
  if (!_gameManagerController) return;

  // Nothing of an earlier popup carries over: its chest, or the shuffle
  // picture that a popup without a free slot hid.
  _shownChest.reset();
  SetChestImagesState(false);
  _gameManagerController->OweBattleCoins();
  if (RewardChestImage) RewardChestImage->gameObject().SetActive(true);
  const bool lost =
      _gameManagerController->warriorsTowerControllerInst && _gameManagerController->warriorsTowerControllerInst->isDead;
  if (TitleText) {
    TitleText->SetText(lost ? "DEFEAT" : "VICTORY!");
    TitleText->color = lost ? DefeatColor : VictoryColor;
  }
  RefreshEarnings();
  if (NoWarriorsSummoned) NoWarriorsSummoned->SetActive(!rewardChest);
  if (NoChestReasonText && !rewardChest) {
    // The tutorial's battle brings its chest only when it is won (and is played again until then).
    NoChestReasonText->SetText(Tutorial::TutorialController::IsTutorialActive() ? kTutorialLossText : kNoSummonsText);
  }

  if (!rewardChest) {
    if (ChestShowParent) ChestShowParent->SetActive(false);
    if (NoChestParent) NoChestParent->SetActive(false);
    return;
  }

  const bool fixedBefore = _gameManagerController->riggedChestSlot() != -1;
  const std::optional<ChestType> chest = _gameManagerController->AddChest();
  _shownChest = chest;
  // Why this type came: the battle's length and the chances it gave, or the tutorial's own chest.
  _shownChestOdds.reset();
  if (chest && !fixedBefore && _gameManagerController->riggedChestSlot() != -1) {
    if (ChestOddsText) ChestOddsText->SetText("The tutorial's own chest");
  } else if (chest) {
    _shownChestOdds = _gameManagerController->GetChestTypeOdds(_gameManagerController->battleTimer());
    if (ChestOddsText) ChestOddsText->SetText(Utilities::OddsTexts::ChestAfterBattleLine(*_shownChestOdds));
  }
  if (ChestShowParent) ChestShowParent->SetActive(chest.has_value());
  if (NoChestParent) NoChestParent->SetActive(!chest.has_value());
  if (chest) {
    StartRoutine(RotateChestImages(*chest));
  } else {
    engine::Debug::LogWarning("No free chest slot available");
    if (RewardChestImage) RewardChestImage->gameObject().SetActive(false);
    if (CollectButton) CollectButton->SetActive(true);
  }
}

void GameOverPopUpController::RefreshEarnings() {
  if (!gameObject().activeSelf() || !_gameManagerController) return;
  using Utilities::StringUtilities;
  if (gameplayCoinsText) {
    gameplayCoinsText->SetText(
        StringUtilities::longToVisualStringAbbreviated(_gameManagerController->CurrentGameplayCoins()));
  }
  if (GemsText) {
    // The gems won, beside the gem icon: a drop of several gems counts them all.
    GemsText->SetText(StringUtilities::longToVisualStringAbbreviated(_gameManagerController->CurrentGameplayGemsWon()));
  }
}

// Keeps the two pictures mutually exclusive. The final one is switched by its object, the
// shuffling one by its Image and Animator components, so its object stays as it was.
void GameOverPopUpController::SetChestImagesState(bool finalState) {
  if (RewardChestFinalImage) RewardChestFinalImage->gameObject().SetActive(finalState);
  if (RewardChestImage) {
    if (auto* animator = RewardChestImage->gameObject().GetComponent<engine::Animator>()) {
      animator->SetEnabled(!finalState);
    }
    RewardChestImage->SetEnabled(!finalState);
  }
}

engine::Routine GameOverPopUpController::RotateChestImages(ChestType chestType) {
  if (CollectButton) CollectButton->SetActive(false);
  float elapsed = 0;
  size_t index = 0;
  // Counted in whole intervals, so a 2 s shuffle at 0.25 s shows exactly 8 pictures.
  // With reduced motion the chest is shown at once, without the shuffle of pictures.
  const bool shuffle = !Utilities::AccessibilitySettings::ReducedMotion();
  while (shuffle && elapsed < SpriteRotationDuration - 1e-4f && SpriteRotationInterval > 0) {
    if (RewardChestImage && !ChestSprites.empty()) RewardChestImage->sprite = ChestSprites[index];
    if (!ChestSprites.empty()) index = (index + 1) % ChestSprites.size();
    elapsed += SpriteRotationInterval;
    engine::Haptics::Play(ShuffleCasesHaptic, false);
    co_await engine::WaitForSeconds{SpriteRotationInterval};
  }
  engine::Haptics::Play(EndOfShuffleHaptic, false);
  SetChestImagesState(true);
  if (RewardChestFinalImage) RewardChestFinalImage->sprite = GameManagerController::GetChestSprite(chestType, false);
  if (RewardChestTierMarkText) RewardChestTierMarkText->SetText(TierMarks::Of(chestType));
  if (CollectButton) CollectButton->SetActive(true);
}

void GameOverPopUpController::CollectCoinsClicked() {
  if (GameManagerController* manager = _gameManagerController ? _gameManagerController : GameManagerController::instance) {
    manager->CollectBattleCoins();
    manager->ReturnToMainMenu();
  }
  // Being inactive again lets the next ShowGameOverPopUp call past its guard.
  gameObject().SetActive(false);
}

}  // namespace GameManager
