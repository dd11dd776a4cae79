#pragma once

// Pieces shared by the files that build the warriors tab, its cells and its popups.
#include <functional>
#include <string>

#include "Scene/UiParts.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Scene::WarriorsMenu {

// The palette and the plain pieces every screen builder shares.
using namespace UiParts;

inline const engine::Color kGreen = engine::Color::FromHex("#98F257");

// The object templates the warriors tab creates at run time.
inline constexpr const char* kCellTemplatePath = "Prefabs/UI/WarriorUpgradeCell";
inline constexpr const char* kUpgradePopupTemplatePath = "Prefabs/UI/CardUpgradePopup";

// "Sprites/UI/UpgradeMenu/" + name.
engine::SpritePtr MenuSprite(const std::string& name);
// A button with its face sprite and a bold caption named "Label".
engine::Button* FaceButton(engine::GameObject* parent, std::string name, engine::Rect rect, const std::string& caption,
                           engine::SpritePtr sprite, std::function<void()> onClick);
// A bar: its dark back and, above it, the filled image (returned) tinted by code.
engine::Image* ProgressBar(engine::GameObject* parent, std::string name, engine::Rect rect);
// An up-arrow that bobs while its animator is enabled.
engine::Image* BobbingArrow(engine::GameObject* parent, std::string name, engine::Rect rect);

}  // namespace Scene::WarriorsMenu
