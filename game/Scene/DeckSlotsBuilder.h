#pragma once

namespace engine {
class RectTransform;
}

namespace GameManager {
class GameManagerController;
}

namespace Scene {

// Builds the row of five deck slots (1040 × 262) under hudParent ("DeckSlots",
// one "DeckSlot_{i}" per slot, i = 0..4): at the bottom when hudParent is the
// whole HUD, at its top-left corner when it is an area kept for the row
// (such as the HUD's "DeckSlotsRow"). Sets the
// game manager's warriorDeckSlotControllersList in display order. Each slot
// carries its holders, three card images, its merge buttons, sell button,
// sell price text, cooldown fill bar and sale effect, with the buttons wired
// to the slot's sell and merge actions. Called once by the game scene while
// it builds the HUD.
void BuildDeckSlots(engine::RectTransform* hudParent, GameManager::GameManagerController& manager);

// Fills the three summon chance lists of the game manager: every warrior of
// each tier, the basic ones a little more likely.
void AuthorSummonChances(GameManager::GameManagerController& manager);

}  // namespace Scene
