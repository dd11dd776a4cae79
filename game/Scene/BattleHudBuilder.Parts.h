#pragma once

// Pieces shared by the files that build the battle HUD.

#include <string>

#include "Scene/UiParts.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace GameManager {
class GameOverPopUpController;
}
namespace InGameUI {
class PauseMenuPopUpController;
}

namespace Scene::BattleHud {

// The palette and the plain pieces every screen builder shares.
using namespace UiParts;

inline const engine::Color kDefeatRed = engine::Color::FromHex("#FF4B3E");

// The pause popup "PauseMenuPopUpHolder", hidden.
InGameUI::PauseMenuPopUpController* BuildPauseMenuPopUp(engine::GameObject& holder);
// The end-of-battle popup "GameOverPopUp", hidden.
GameManager::GameOverPopUpController* BuildGameOverPopUp(engine::GameObject& holder);

}  // namespace Scene::BattleHud
