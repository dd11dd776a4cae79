#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace InGameUI {

class InGameMenuController;

// The battle's own keys and pad buttons, each a finger's tap on its control
// (so nothing is pressed past a popup or the tutorial's overlay): Space or
// the pad's X summons, 1 to 5 merge the deck slot of that number and Q, W,
// E, R, T sell it, P or the pad's Start pauses (and resumes from the pause
// popup), X or the pad's Y changes the speed. On the battle-HUD holder, so
// the keys work only while a battle shows.
class BattleKeys : public engine::Component {
 public:
  const char* typeName() const override { return "BattleKeys"; }

  // --- Set by the HUD builder ---------------------------------------------------
  InGameMenuController* hud = nullptr;

  // Finds the pause, resume and speed buttons under the holder by their names.
  void Start() override;
  void Update() override;

 private:
  engine::GameObject* _pauseButton = nullptr;
  engine::GameObject* _resumeButton = nullptr;
  engine::GameObject* _speedButton = nullptr;
};

}  // namespace InGameUI
