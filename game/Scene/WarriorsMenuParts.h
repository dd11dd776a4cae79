#pragma once

// Pieces shared by the files that build the warriors tab, its cells and its popups.
#include <functional>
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

namespace Scene::WarriorsMenu {

inline const engine::Color kParchment = engine::Color::FromHex("#F6E7C8");
inline const engine::Color kGold = engine::Color::FromHex("#F4C35A");
inline const engine::Color kMuted = engine::Color::FromHex("#B7A6C9");
inline const engine::Color kEmber = engine::Color::FromHex("#FF7A5C");
inline const engine::Color kGreen = engine::Color::FromHex("#98F257");
inline const engine::Color kInkOutline{0.03f, 0.02f, 0.05f, 0.9f};
inline const engine::Color kDim{0.02f, 0.01f, 0.04f, 0.72f};

// The object templates the warriors tab creates at run time.
inline constexpr const char* kCellTemplatePath = "Prefabs/UI/WarriorUpgradeCell";
inline constexpr const char* kUpgradePopupTemplatePath = "Prefabs/UI/CardUpgradePopup";

// "Sprites/UI/UpgradeMenu/" + name.
engine::SpritePtr MenuSprite(const std::string& name);
// "Sprites/UI/" + name.
engine::SpritePtr UiSprite(const std::string& name);
// A picture that never takes touches from the controls above it.
engine::Image* Decoration(engine::GameObject* parent, std::string name, engine::Rect rect, engine::SpritePtr sprite);
engine::Text* Label(engine::GameObject* parent, std::string name, engine::Rect rect, std::string text, float size,
                    engine::Color color, bool bold, engine::Alignment alignment = engine::Alignment::MiddleCenter);
// A button with its face sprite and a bold caption named "Label".
engine::Button* FaceButton(engine::GameObject* parent, std::string name, engine::Rect rect, const std::string& caption,
                           engine::SpritePtr sprite, std::function<void()> onClick);
// A bar: its dark back and, above it, the filled image (returned) tinted by code.
engine::Image* ProgressBar(engine::GameObject* parent, std::string name, engine::Rect rect);
// An up-arrow that bobs while its animator is enabled.
engine::Image* BobbingArrow(engine::GameObject* parent, std::string name, engine::Rect rect);

}  // namespace Scene::WarriorsMenu
