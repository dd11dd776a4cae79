#include "Scripts/InGameUI/UpperBarInGameController.h"

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/Utilities/StringUtilities.h"
#include "engine/ui/Text.h"

namespace InGameUI {

void UpperBarInGameController::Update() {
  const auto* manager = GameManager::GameManagerController::instance;
  // Until the start-up has read the data there is nothing to show.
  if (!manager || !manager->isDataLoaded) return;
  using Utilities::StringUtilities;
  if (currentCoinsText) {
    currentCoinsText->SetText(StringUtilities::longToVisualStringAbbreviated(manager->CurrentGameplayCoins()));
  }
  if (CurrentGemsText) {
    // As the end popup: gems won so far, not the number of drops.
    CurrentGemsText->SetText(StringUtilities::longToVisualStringAbbreviated(manager->CurrentGameplayGemsWon()));
  }
}

}  // namespace InGameUI
