#pragma once

namespace engine {
class GameObject;
}
namespace MainMenuUI {
class BattleMenuController;
}

namespace Scene {

// The start-chest popup "StartChestPopup" (chest, coin and card ranges, the
// start button, and the in-progress part with the open-now button) with the
// slot arrows, and the three notices: another chest is opening, not enough
// gems, the deck must be full (with GoToDeckButton, which opens the deck tab
// through `deckTabButton`). All hidden; wired to the battle screen.
void BuildStartChestPopup(engine::GameObject& layer, MainMenuUI::BattleMenuController& menu);
void BuildMenuNotices(engine::GameObject& layer, MainMenuUI::BattleMenuController& menu,
                      engine::GameObject* deckTabButton);
// The developer buttons, built only when the game runs with --dev.
void BuildDeveloperButtons(engine::GameObject& screen, MainMenuUI::BattleMenuController& menu);

}  // namespace Scene
