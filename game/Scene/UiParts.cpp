/*
 * Builds the small interface pieces that the screens are put together from, each under the parent
 * it is given. Decoration and Label are the base layer that the badge, the button caption and the
 * switch's knob are made with, which keeps their look the same. The sliding switch is the one
 * piece with behaviour: a tap only calls the handler, and the picture follows two flags that must
 * be set on the returned animator.
 */
#include "Scene/UiParts.h"

#include <utility>

#include "Scene/AudioBuilder.h"
#include "Scripts/MainMenuUI/Popup.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace Scene::UiParts {

namespace {
// How long a switch takes to slide across when tapped.
constexpr float kSwitchSlideSeconds = 0.15f;
}  // namespace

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

engine::Text* TierMarkBadge(engine::GameObject* parent, std::string name, engine::Rect rect) {
  engine::Image* pill = engine::UIFactory::CreatePanel(parent, std::move(name), rect, engine::Color{0.05f, 0.03f, 0.08f, 0.85f});
  pill->raycastTarget = false;
  engine::Text* mark = Label(&pill->gameObject(), "TierMarkText", {0, 0, rect.w, rect.h}, "", 28, kParchment, true);
  // The mark stays on one line even if it is wider than the pill. It starts empty, for the caller
  // to fill in.
  mark->wrap = false;
  return mark;
}

engine::Button* WideButton(engine::GameObject* parent, std::string name, engine::Rect rect, const std::string& caption,
                           const std::string& sprite) {
  // The button's own caption stays empty because Label writes it, bold and outlined. On a 440 by
  // 150 button the caption gets a box 400 wide and 123 high, with text of size 54.
  engine::Button* button = engine::UIFactory::CreateButton(parent, std::move(name), rect, "", UiSprite(sprite));
  // Inside the face's rim, so a caption grown with the player's text size never touches the edge.
  Label(&button->gameObject(), "Label", {kCaptionInset, 0, rect.w - 2 * kCaptionInset, rect.h * 0.82f}, caption,
        rect.h * 0.36f, kParchment, true);
  return button;
}

engine::GameObject& PopupSheet(engine::GameObject& parent, std::string name) {
  engine::GameObject& sheet =
      engine::UIFactory::CreatePanel(&parent, std::move(name), {0, 0, 1080, 1920}, kDim)->gameObject();
  sheet.AddComponent<MainMenuUI::Popup>();
  return sheet;
}

engine::Animator* SlidingSwitch(engine::GameObject& parent, std::string name, engine::Rect at, float knobSize,
                                float knobInset, std::function<void()> onTap) {
  engine::Button* button = engine::UIFactory::CreateButton(&parent, std::move(name), at, "", UiSprite("Hud/SwitchOn"));
  button->onClick.Subscribe(std::move(onTap));
  ClickSound(*button, "ToggleSwitch");
  engine::GameObject& object = button->gameObject();
  engine::Image* track = object.GetComponent<engine::Image>();
  // A decoration takes no touches, so a tap on the knob still reaches the button under it.
  engine::Image* knob =
      Decoration(&object, "Knob", {knobInset, knobInset, knobSize, knobSize}, UiSprite("Hud/SwitchKnob"));
  engine::RectTransform* knobRect = knob->rectTransform();
  engine::SpritePtr on = UiSprite("Hud/SwitchOn");
  engine::SpritePtr off = UiSprite("Hud/SwitchOff");
  // The distance between the two resting places. With a track 160 wide, a knob of 60 and an inset
  // of 5 it is 90, so the knob rests at x 5 or 95 and keeps the same gap at either end.
  const float travel = at.w - knobSize - 2 * knobInset;
  auto pose = [track, knobRect, on, off, travel, knobSize, knobInset](float onAmount) {
    track->sprite = onAmount >= 0.5f ? on : off;
    knobRect->SetRect(knobInset + travel * onAmount, knobInset, knobSize, knobSize);
  };

  auto* animator = object.AddComponent<engine::Animator>();
  animator->AddBool("isOn");
  animator->AddBool("isDefaultOn");
  animator->AddState("Off", 1.0f, true, [pose](float) { pose(0); });
  animator->AddState("On", 1.0f, true, [pose](float) { pose(1); });
  animator->AddState("TurnOn", kSwitchSlideSeconds, false, [pose](float t) { pose(t); });
  animator->AddState("TurnOff", kSwitchSlideSeconds, false, [pose](float t) { pose(1 - t); });
  // Resting jumps first, so an opening popup never slides.
  animator->AddTransition({"Off", "On", {{"isOn", true}, {"isDefaultOn", true}}, false});
  animator->AddTransition({"On", "Off", {{"isOn", false}, {"isDefaultOn", false}}, false});
  // Reached when "isOn" is true while "isDefaultOn" is still false, since the jump above needs
  // both. To show a slide, change "isOn" and leave "isDefaultOn" at the opposite value.
  animator->AddTransition("Off", "TurnOn", "isOn", true);
  animator->AddTransition("On", "TurnOff", "isOn", false);
  // A slide has no other way out, so a tap in the middle of it is answered once the knob has come
  // to rest.
  animator->AddExitTransition("TurnOn", "On");
  animator->AddExitTransition("TurnOff", "Off");
  return animator;
}

}  // namespace Scene::UiParts
