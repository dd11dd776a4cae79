#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Scene {

// The main menu's live texts: coins and gems in the upper bar, the current
// world with its difficulty and boss. Redrawn every frame once the game
// manager has loaded its data; before that the texts keep their placeholders.
class MainMenuStatusView : public engine::Component {
 public:
  const char* typeName() const override { return "MainMenuStatusView"; }

  engine::Handle<engine::Text> currentCoinsText;
  engine::Handle<engine::Text> CurrentGemsText;
  engine::Handle<engine::Text> WorldNameText;
  engine::Handle<engine::Text> DifficultyText;
  engine::Handle<engine::Text> WorldBossNameText;

  void Update() override;
};

}  // namespace Scene
