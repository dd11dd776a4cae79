#pragma once

// Pieces shared by the files that build the battle HUD.

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Alignment.h"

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

// The main menu's palette: parchment text on dark violet, gold for currencies.
inline const engine::Color kParchment = engine::Color::FromHex("#F6E7C8");
inline const engine::Color kGold = engine::Color::FromHex("#F4C35A");
inline const engine::Color kMuted = engine::Color::FromHex("#B7A6C9");
inline const engine::Color kEmber = engine::Color::FromHex("#FF7A5C");
inline const engine::Color kDefeatRed = engine::Color::FromHex("#FF4B3E");
inline const engine::Color kInkOutline{0.03f, 0.02f, 0.05f, 0.9f};
inline const engine::Color kDim{0.02f, 0.01f, 0.04f, 0.72f};

// "Sprites/UI/" + name.
engine::SpritePtr UiSprite(const std::string& name);
// A picture that never takes touches from the controls above it.
engine::Image* Decoration(engine::GameObject* parent, std::string name, engine::Rect rect, engine::SpritePtr sprite);
engine::Text* Label(engine::GameObject* parent, std::string name, engine::Rect rect, std::string text, float size,
                    engine::Color color, bool bold, engine::Alignment alignment = engine::Alignment::MiddleCenter);
// A wide button with its face sprite and a bold caption.
engine::Button* WideButton(engine::GameObject* parent, std::string name, engine::Rect rect, const std::string& caption,
                           const std::string& sprite);

// The pause popup "PauseMenuPopUpHolder", hidden.
InGameUI::PauseMenuPopUpController* BuildPauseMenuPopUp(engine::GameObject& holder);
// The end-of-battle popup "GameOverPopUp", hidden.
GameManager::GameOverPopUpController* BuildGameOverPopUp(engine::GameObject& holder);

}  // namespace Scene::BattleHud
