/*
 * Builds the small widgets that the warriors tab, its cells and its popups have in common. Each
 * helper hangs its parts below the given parent and returns the one a caller goes on to change,
 * such as the fill of a bar. The sprites come from the upgrade menu's folder through MenuSprite.
 */
#include "Scene/WarriorsMenuParts.h"

#include <cmath>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace Scene::WarriorsMenu {

namespace {
constexpr float kArrowBobSeconds = 0.8f;
constexpr float kArrowBobPixels = 6;
}  // namespace

engine::SpritePtr MenuSprite(const std::string& name) { return engine::Sprite::Load("Sprites/UI/UpgradeMenu/" + name); }
engine::Button* FaceButton(engine::GameObject* parent, std::string name, engine::Rect rect, const std::string& caption,
                           engine::SpritePtr sprite, std::function<void()> onClick) {
  // The button is created without a caption because the label is added here in its own style. At a
  // height of 140 the label box is 117.6 high and the font size is round(50.4) = 50.
  engine::Button* button = engine::UIFactory::CreateButton(parent, std::move(name), rect, "", std::move(sprite));
  if (!caption.empty()) {
    Label(&button->gameObject(), "Label", {0, 0, rect.w, rect.h * 0.84f}, caption, std::round(rect.h * 0.36f),
          kParchment, true);
  }
  if (onClick) button->onClick.Subscribe(std::move(onClick));
  return button;
}

engine::Image* ProgressBar(engine::GameObject* parent, std::string name, engine::Rect rect) {
  // The back is made first so that the fill lies over it, and also because name is moved away on
  // the next line.
  Decoration(parent, name + "Back", rect, MenuSprite("BarBack"));
  engine::Image* fill = Decoration(parent, std::move(name), rect, MenuSprite("BarFill"));
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  return fill;
}

engine::Image* BobbingArrow(engine::GameObject* parent, std::string name, engine::Rect rect) {
  engine::Image* arrow = Decoration(parent, std::move(name), rect, MenuSprite("LevelUpArrow"));
  arrow->preserveAspect = true;
  engine::Transform* t = &arrow->transform();
  auto* bob = arrow->gameObject().AddComponent<engine::Animator>();
  // The time is the progress through one bob, from 0 to 1. At 0.25 the arrow is 6 pixels up and at
  // 0.75 it is 6 down; the sine is zero at both ends, so the loop has no jump.
  bob->AddState("Bob", kArrowBobSeconds, true, [t](float time) {
    t->SetLocalPosition({0, -kArrowBobPixels * std::sin(time * 6.2831853f), 0});
  });
  return arrow;
}

}  // namespace Scene::WarriorsMenu
