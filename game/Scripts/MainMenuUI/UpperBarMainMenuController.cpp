/*
 * Polls the game manager every frame and writes both balances into the bar, so a change of coins
 * or gems shows without any event being sent.
 */
#include "Scripts/MainMenuUI/UpperBarMainMenuController.h"

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/Utilities/StringUtilities.h"
#include "engine/ui/Text.h"

namespace MainMenuUI {

void UpperBarMainMenuController::Update() {
  const GameManager::GameManagerController* manager = GameManager::GameManagerController::instance;
  // Until then the texts keep what they already show.
  if (!manager || !manager->isDataLoaded) return;
  using Utilities::StringUtilities;
  if (currentCoinsText) currentCoinsText->SetText(StringUtilities::longToVisualStringAbbreviated(manager->CurrentCoins()));
  if (CurrentGemsText) CurrentGemsText->SetText(StringUtilities::longToVisualStringAbbreviated(manager->Gems()));
}

}  // namespace MainMenuUI
