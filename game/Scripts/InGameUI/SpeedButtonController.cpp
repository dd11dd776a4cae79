/*
 * Turns one stored number into a pace of 1 or 2: a click rewrites it, and every frame applies it
 * to the label and the engine's speed.
 */
#include "Scripts/InGameUI/SpeedButtonController.h"

#include <cmath>

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "Scripts/Utilities/GlobalVars.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/StoredSettings.h"
#include "engine/ui/Text.h"

namespace InGameUI {

using Utilities::GlobalVars;

// Anything finite from 1.5 up counts as 2, so 1.4 gives 1 and 3 gives 2. NaN and infinity give 1.
int SpeedButtonController::ChosenSpeed() {
  const float chosen = GlobalVars::gameSpeedTimeScale;
  return std::isfinite(chosen) && chosen >= 1.5f ? 2 : 1;
}

void SpeedButtonController::LoadChoice() {
  engine::StoredSettings& store = engine::StoredSettings::instance();
  if (store.HasKey(kStoredName)) GlobalVars::gameSpeedTimeScale = store.GetFloat(kStoredName, 1.0f);
}

void SpeedButtonController::SpeedButtonClicked() {
  // Writes exactly 1 or 2, so an odd stored value such as 1.7 becomes 1 at the first click.
  GlobalVars::gameSpeedTimeScale = ChosenSpeed() == 2 ? 1.0f : 2.0f;
  // The device settings are stored together, "gameSpeedTimeScale" among them.
  GlobalVars::SaveGameData();
  ShowChoice();
}

void SpeedButtonController::ShowChoice() {
  if (SpeedText) SpeedText->SetText(ChosenSpeed() == 2 ? "×2" : "×1");
}

void SpeedButtonController::Update() {
  const bool offered = Tutorial::TutorialController::IsTutorialDone();
  if (SpeedButton && SpeedButton->activeSelf() != offered) SpeedButton->SetActive(offered);
  ShowChoice();
  // The tutorial's battle and the end-of-battle popup keep the normal pace.
  const bool battleRuns = gameManager && gameManager->hasBattleStarted;
  engine::Time::SetSpeed(offered && battleRuns ? ChosenSpeed() : 1);
}

// Update stops once the component is disabled, so nothing else here would undo ×2.
void SpeedButtonController::OnDisable() { engine::Time::SetSpeed(1); }

}  // namespace InGameUI
