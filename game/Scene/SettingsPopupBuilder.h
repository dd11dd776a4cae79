#pragma once

namespace engine {
class GameObject;
}
namespace MainMenuUI {
class BattleMenuController;
}

namespace Scene {

// The settings popup "SettingsPopup" (sound, music and vibration switches,
// the "Reset progress" button) and the confirmation "ResetConfirmPopup"
// that asks before the progress is wiped. Both hidden; wired to the battle screen.
void BuildSettingsPopup(engine::GameObject& layer, MainMenuUI::BattleMenuController& menu);

}  // namespace Scene
