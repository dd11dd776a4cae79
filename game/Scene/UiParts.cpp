#include "Scene/UiParts.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace Scene::UiParts {

engine::SpritePtr UiSprite(const std::string& name) { return engine::Sprite::Load("Sprites/UI/" + name); }

engine::Image* Decoration(engine::GameObject* parent, std::string name, engine::Rect rect, engine::SpritePtr sprite) {
  engine::Image* image = engine::UIFactory::CreateImage(parent, std::move(name), rect, std::move(sprite));
  image->raycastTarget = false;
  return image;
}

engine::Text* Label(engine::GameObject* parent, std::string name, engine::Rect rect, std::string text, float size,
                    engine::Color color, bool bold, engine::Alignment alignment) {
  engine::Text* label =
      engine::UIFactory::CreateText(parent, std::move(name), rect, std::move(text), size, color, alignment);
  label->bold = bold;
  label->outline = kInkOutline;
  return label;
}

engine::GameObject& PopupSheet(engine::GameObject& parent, std::string name) {
  return engine::UIFactory::CreatePanel(&parent, std::move(name), {0, 0, 1080, 1920}, kDim)->gameObject();
}

}  // namespace Scene::UiParts
