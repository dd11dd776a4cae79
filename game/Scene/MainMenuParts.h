#pragma once

// Pieces shared by the files that build the main menu.

#include <functional>
#include <string>

#include "Scene/UiParts.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Scene::MainMenu {

// The palette and the plain pieces every screen builder shares.
using namespace UiParts;

// "Sprites/UI/Menu/" + name.
engine::SpritePtr MenuSprite(const std::string& name);

// A button with a face sprite (path below "Sprites/UI/") and the pressed look:
// the face swaps to `pressedFace` and the children sink by a few pixels while
// the finger is down; `disabledFace` shows while it is not interactable.
engine::Button* PressableButton(engine::GameObject* parent, std::string name, engine::Rect rect,
                                const std::string& face, const std::string& pressedFace,
                                const std::string& disabledFace);
// The same with a bold caption over the face.
engine::Button* CaptionButton(engine::GameObject* parent, std::string name, engine::Rect rect,
                              const std::string& caption, const std::string& face, const std::string& pressedFace);
// Gives a built button its pressed look (children sink by `sink` pixels);
// empty face names keep the face and only sink the children.
void AddPressLook(engine::Button* button, const std::string& face, const std::string& pressedFace,
                  const std::string& disabledFace, float sink = 10);

// A centred dialog frame and its title on a popup sheet.
engine::GameObject& PopupDialog(engine::GameObject& sheet, engine::Rect rect, const std::string& title);

// A notice pill at y ≈ 1500 that fades in, holds and fades out each time it
// is activated, then hides itself. It does not take touches.
engine::GameObject& Toast(engine::GameObject& parent, std::string name, const std::string& message);

}  // namespace Scene::MainMenu
