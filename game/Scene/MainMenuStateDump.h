#pragma once

#include <nlohmann/json.hpp>

namespace Scene {

// The main menu's part of the automation state:
//   screen       {tab, fading, popups}: the open tab, a cross-fade running, the popups shown
//   battleScreen {world, locked, bossName, difficultyText, previousInteractable, nextInteractable, unlocking}
//   chestViews   [{slot, look, timerText, priceText}]: what each slot view shows
//   chestPopup   {shown, prizeIndex, prizeKind, remainingText, summaryCells}
// It reads the screen's objects only; nothing here touches the store.
class MainMenuStateDump {
 public:
  static void AddTo(nlohmann::ordered_json& state);
};

}  // namespace Scene
