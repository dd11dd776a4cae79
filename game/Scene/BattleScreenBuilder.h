#pragma once

namespace engine {
class GameObject;
}
namespace MainMenuUI {
class BattleMenuController;
}

namespace Scene {

// The battle screen (the home tab) under `tab`: world banner with the world
// arrows, difficulty, the stage with the world's backdrop and boss, the
// battle button with its locked look and unlock animation, and the holder of
// the four chest slot views. Returns its controller; the popups are wired by
// their own builders.
MainMenuUI::BattleMenuController* BuildBattleScreen(engine::GameObject& tab);

}  // namespace Scene
