#include "Scene/MainMenuParts.h"

#include "ART/Scripts/ButtonPressMover.h"
#include "Scripts/MainMenuUI/Popup.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace Scene::MainMenu {

namespace {
using engine::GameObject;
using engine::Rect;
using engine::UIFactory;

// A notice's timing: fade in, hold, fade out (seconds).
constexpr float kToastIn = 0.2f;
constexpr float kToastHold = 1.5f;
constexpr float kToastOut = 0.3f;
// Top edge of the pill: with a height of 130 its middle lies at 1440 + 65 = 1505.
constexpr float kToastY = 1440;
}  // namespace

engine::SpritePtr MenuSprite(const std::string& name) { return UiSprite("Menu/" + name); }

void AddPressLook(engine::Button* button, const std::string& face, const std::string& pressedFace,
                  const std::string& disabledFace, float sink) {
  if (!button) return;
  GameObject& object = button->gameObject();
  auto* mover = object.AddComponent<ART::ButtonPressMover>();
  mover->button = button;
  // Without face sprites only the children sink (a button drawn by its children).
  if (!face.empty()) {
    mover->defaultSprite = UiSprite(face);
    mover->pressedSprite = UiSprite(pressedFace);
    mover->disabledSprite = UiSprite(disabledFace);
  }
  for (engine::Transform* child : object.transform().children()) {
    mover->objectsToMove.push_back(&child->gameObject());
    engine::Vector3 pressed = child->localPosition();
    pressed.y += sink;
    mover->targetLocalPositions.push_back(pressed);
  }
  // The sprite swap and the sinking children are the pressed look; no tint on
  // top, nor the disabled tint a button built under a hidden parent was given.
  button->transition = engine::Selectable::Transition::None;
  if (engine::Graphic* face = button->targetGraphic()) face->stateTint = engine::Color::white();
}

engine::Button* PressableButton(GameObject* parent, std::string name, Rect rect, const std::string& face,
                                const std::string& pressedFace, const std::string& disabledFace) {
  engine::Button* button = UIFactory::CreateButton(parent, std::move(name), rect, "", UiSprite(face));
  AddPressLook(button, face, pressedFace, disabledFace);
  return button;
}

// The face paths differ by caller, but the disabled face is the same grey one for each of these
// buttons.
engine::Button* CaptionButton(GameObject* parent, std::string name, Rect rect, const std::string& caption,
                              const std::string& face, const std::string& pressedFace) {
  engine::Button* button = UiParts::WideButton(parent, std::move(name), rect, caption, face);
  AddPressLook(button, face, pressedFace, "Menu/ButtonGrey");
  return button;
}

GameObject& PopupDialog(GameObject& sheet, Rect rect, const std::string& title) {
  GameObject& dialog = UIFactory::CreateRect(&sheet, "Dialog", rect)->gameObject();
  // The frame catches taps between the controls, so they never reach the sheet.
  UIFactory::CreateImage(&dialog, "Frame", {0, 0, rect.w, rect.h}, UiSprite("DialogFrame"));
  // The title keeps 40 pixels free on either side, so a dialog 900 wide gets a title 820 wide.
  Label(&dialog, "Title", {40, 36, rect.w - 80, 96}, title, 60, kParchment, true);
  return dialog;
}

GameObject& Toast(GameObject& parent, std::string name, const std::string& message) {
  GameObject& toast = UIFactory::CreateRect(&parent, std::move(name), {140, kToastY, 800, 130})->gameObject();
  toast.AddComponent<MainMenuUI::Popup>()->notice = true;
  auto* group = toast.AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;
  Decoration(&toast, "Pill", {0, 0, 800, 130}, MenuSprite("Toast"));
  Label(&toast, "Message", {40, 10, 720, 100}, message, 48, kParchment, true);

  auto* animator = toast.AddComponent<engine::Animator>();
  const float total = kToastIn + kToastHold + kToastOut;
  animator->AddState("Show", total, false, [group, total](float t) {
    const float s = t * total;
    if (s < kToastIn) {
      group->alpha = s / kToastIn;
    } else if (s < kToastIn + kToastHold) {
      group->alpha = 1;
    } else {
      group->alpha = 1 - (s - kToastIn - kToastHold) / kToastOut;
    }
  });
  // Off when the notice has faded; activating it again replays it from the start.
  animator->AddEvent("Show", total, [&toast] { toast.SetActive(false); });
  toast.SetActive(false);
  return toast;
}

}  // namespace Scene::MainMenu
