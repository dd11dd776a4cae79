#pragma once

#include "engine/core/Component.h"

namespace MainMenuUI {
class OddsPopup;
}

namespace InGameUI {

class InGameMenuController;

// The "?" beside the summon button: it opens the odds of the next summon as
// they stand at this moment (the deck's Common warriors and their chances,
// or the tutorial's set warrior) with its food price. The battle waits while
// the odds are read.
class SummonOddsButton : public engine::Component {
 public:
  const char* typeName() const override { return "SummonOddsButton"; }

  // --- Set by the HUD builder ---------------------------------------------------
  MainMenuUI::OddsPopup* popup = nullptr;
  InGameMenuController* hud = nullptr;
  engine::GameObject* pausePopup = nullptr;

  // The button's tap.
  void ShowOdds();
  // The popup's close button, its backdrop and the back key.
  void CloseOdds();

 private:
  bool _pausedByOdds = false;
};

}  // namespace InGameUI
