#pragma once

// Pieces every screen builder uses: the palette, pictures, labels, the dim
// popup sheet and the on/off switch, so the battle HUD, the main menu and the
// warriors tab read as one game.

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Alignment.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Scene::UiParts {

// Parchment text on dark violet, gold for currencies.
inline const engine::Color kParchment = engine::Color::FromHex("#F6E7C8");
inline const engine::Color kGold = engine::Color::FromHex("#F4C35A");
inline const engine::Color kMuted = engine::Color::FromHex("#B7A6C9");
inline const engine::Color kEmber = engine::Color::FromHex("#FF7A5C");
inline const engine::Color kInkOutline{0.03f, 0.02f, 0.05f, 0.9f};
inline const engine::Color kDim{0.02f, 0.01f, 0.04f, 0.72f};

// "Sprites/UI/" + name.
engine::SpritePtr UiSprite(const std::string& name);
// A picture that never takes touches from the controls above it.
engine::Image* Decoration(engine::GameObject* parent, std::string name, engine::Rect rect, engine::SpritePtr sprite);
// Text with the ink outline every label of the game wears.
engine::Text* Label(engine::GameObject* parent, std::string name, engine::Rect rect, std::string text, float size,
                    engine::Color color, bool bold, engine::Alignment alignment = engine::Alignment::MiddleCenter);

// The badge that names a tier without its colour (GameManager::TierMarks):
// an ink pill with the mark in parchment, readable in greyscale. Returns the
// label; its parent is the badge, hidden with it.
engine::Text* TierMarkBadge(engine::GameObject* parent, std::string name, engine::Rect rect);

// How far a button's caption keeps from its left and right edges: the face's rim.
inline constexpr float kCaptionInset = 20;

// A wide button with its face sprite and a bold caption, inside the face's rim.
engine::Button* WideButton(engine::GameObject* parent, std::string name, engine::Rect rect, const std::string& caption,
                           const std::string& sprite);

// A dim sheet over the whole screen that swallows the touches meant for what is under it;
// it counts as an open popup while it shows.
engine::GameObject& PopupSheet(engine::GameObject& parent, std::string name);

// An on/off switch: the track changes colour and the knob (`knobSize` square,
// `knobInset` from the track's top-left corner) slides. The animation rests on
// "On" or "Off" and slides through "TurnOn" / "TurnOff"; when "isDefaultOn"
// agrees with "isOn" it jumps without sliding (a popup opening).
engine::Animator* SlidingSwitch(engine::GameObject& parent, std::string name, engine::Rect rect, float knobSize,
                                float knobInset, std::function<void()> onTap);

}  // namespace Scene::UiParts
