#pragma once

namespace engine {
class GameObject;
}

namespace GameManager {
class GameManagerController;
}

namespace Scene {

// Builds the battle HUD under its holder (portrait 1080×1920) and wires it
// into the game manager: the upper bar with the battle's coins, gem awards
// and food, the wave announcement, the pause button (top right) and its
// popup, the summon button (bottom centre) with its price, its automatic
// twin and the hold hint, the "no free slot" popup, the summon-failed effect,
// the end-of-battle popup, and an empty rect "DeckSlotsRow" above the summon
// button for the deck slots, which are built into it afterwards. The
// controllers sit on the holder (InGameMenuController), the upper bar, the
// coins bar and the two popups. Called once while the game scene is built.
void BuildBattleHud(engine::GameObject& inGameMenuHolder, GameManager::GameManagerController& manager);

}  // namespace Scene
