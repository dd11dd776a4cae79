/*
 * Cycles the battle pace and applies it to the engine's clock. The choice is one global number
 * that ChosenSpeed snaps to a valid pace at every read, so the label, the click and the clock
 * agree whatever the number holds. Update applies the pace again each time it runs, so a new
 * choice needs no further call to take effect.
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

float SpeedButtonController::ChosenSpeed() {
  const float chosen = GlobalVars::gameSpeedTimeScale;
  // A number that names no pace (an edited save) is ×1.
  if (!std::isfinite(chosen) || chosen <= 0) return 1;
  // Ranges rather than exact matches: 1.5 gives 2, 1.4 and 0.8 give 1, and 0.75 gives 0.5.
  return chosen >= 1.5f ? 2.0f : chosen <= 0.75f ? 0.5f : 1.0f;
}

void SpeedButtonController::StoreChoice(float speed) {
  GlobalVars::gameSpeedTimeScale = speed;
  // Read back through ChosenSpeed so that the snapped pace is what gets saved: 1.7 becomes 2, and
  // a negative number becomes 1.
  GlobalVars::gameSpeedTimeScale = ChosenSpeed();
  // The device settings are stored together, "gameSpeedTimeScale" among them.
  GlobalVars::SaveGameData();
}

const char* SpeedButtonController::SpeedLabel(float speed) {
  return speed >= 1.5f ? "\u00D72" : speed <= 0.75f ? "\u00D70.5" : "\u00D71";
}

void SpeedButtonController::LoadChoice() {
  engine::StoredSettings& store = engine::StoredSettings::instance();
  if (store.HasKey(kStoredName)) GlobalVars::gameSpeedTimeScale = store.GetFloat(kStoredName, 1.0f);
}

void SpeedButtonController::SpeedButtonClicked() {
  const float speed = ChosenSpeed();
  // Comparing floats with == works here because ChosenSpeed returns exactly 0.5, 1 or 2.
  StoreChoice(speed == 1 ? 2.0f : speed == 2 ? 0.5f : 1.0f);
  ShowChoice();
}

void SpeedButtonController::ShowChoice() {
  if (SpeedText) SpeedText->SetText(SpeedLabel(ChosenSpeed()));
}

void SpeedButtonController::Update() {
  const bool offered = Tutorial::TutorialController::IsTutorialDone();
  if (SpeedButton && SpeedButton->activeSelf() != offered) SpeedButton->SetActive(offered);
  ShowChoice();
  // The tutorial's battle and the end-of-battle popup keep the normal pace.
  const bool battleRuns = gameManager && gameManager->hasBattleStarted;
  engine::Time::SetSpeed(offered && battleRuns ? ChosenSpeed() : 1);
}

void SpeedButtonController::OnDisable() { engine::Time::SetSpeed(1); }

}  // namespace InGameUI
