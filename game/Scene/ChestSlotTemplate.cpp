/*
 * Builds one chest slot as a button with a ChestController on it and a full-size look under it for
 * each state of the slot. BuildView makes the looks in turn and stores their parents, and the
 * images and texts that vary with the chest, in the controller's fields. The looks cover the same
 * area, so one at a time is meant to be active; a click on the button goes to the controller's
 * OnChestClicked.
 */
#include "Scene/ChestSlotTemplate.h"

#include <cmath>

#include "Scene/MainMenuParts.h"
#include "Scripts/MainMenuUI/ChestController.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace Scene {

namespace {
using namespace MainMenu;
using engine::GameObject;
using engine::Rect;
using engine::UIFactory;

// The button and frames take their size from these two, but captions, pills and pictures are
// placed by fixed numbers meant for 240 by 320, so a change here alone would leave the contents
// behind.
constexpr float kW = 240;
constexpr float kH = 320;
constexpr Rect kChestPicture{30, 56, 180, 180};
constexpr float kReadyPulseSeconds = 1.2f;

GameObject& Look(GameObject& view, const char* name, const std::string& frame) {
  GameObject& look = UIFactory::CreateStretched(&view, name)->gameObject();
  Decoration(&look, "Frame", {0, 0, kW, kH}, MenuSprite(frame));
  return look;
}

// Starts without a sprite; preserveAspect keeps a chest picture of other proportions undistorted
// in the square.
engine::Image* ChestPicture(GameObject& look, const char* name) {
  engine::Image* image = Decoration(&look, name, kChestPicture, nullptr);
  image->preserveAspect = true;
  return image;
}

GameObject* BuildView(engine::Scene&, engine::Transform* parent) {
  if (!parent) return nullptr;
  engine::Button* button = UIFactory::CreateButton(&parent->gameObject(), "ChestSlot", {0, 0, kW, kH}, "");
  GameObject& view = button->gameObject();
  // The looks draw the slot; the button's own face only catches the finger.
  view.GetComponent<engine::Image>()->color = engine::Color::clear();
  button->transition = engine::Selectable::Transition::None;
  auto* chest = view.AddComponent<MainMenuUI::ChestController>();
  // Tested at each click, so one that arrives after the controller is destroyed does nothing.
  const engine::Handle<MainMenuUI::ChestController> handle(chest);
  button->onClick.Subscribe([handle] {
    if (auto* c = handle.get()) c->OnChestClicked();
  });

  GameObject& empty = UIFactory::CreateStretched(&view, "EmptySlotParent")->gameObject();
  Decoration(&empty, "Frame", {0, 0, kW, kH}, MenuSprite("SlotEmpty"));
  Label(&empty, "Caption", {10, 214, 220, 90}, "Empty slot", 32, kMuted, true);
  chest->EmptySlotParent = &empty;

  GameObject& idle = Look(view, "IdleChestParent", "SlotFrame");
  chest->IdleChestTypeText = Label(&idle, "IdleChestTypeText", {10, 22, 220, 48}, "", 36, kParchment, true);
  chest->IdleChestImage = ChestPicture(idle, "IdleChestImage");
  Decoration(&idle, "TimerPill", {20, 236, 200, 70}, MenuSprite("OpenPill"));
  chest->IdleChestTimerText = Label(&idle, "IdleChestTimerText", {20, 240, 200, 58}, "", 38, kParchment, true);
  chest->IdleChestParent = &idle;

  GameObject& running = Look(view, "RunningChestParent", "SlotFrame");
  // Inside the frame's inner panel, wide enough for the longest countdown ("59min 59sec").
  chest->RunningChestTimerText = Label(&running, "RunningChestTimerText", {16, 22, 208, 48}, "", 28, kGold, true);
  chest->RunningChestTimerText->wrap = false;
  chest->RunningChestImage = ChestPicture(running, "RunningChestImage");
  Decoration(&running, "GemPill", {20, 236, 200, 70}, MenuSprite("GemPill"));
  // The icon ends at 28 + 60 = 88, where the amount's text begins, so the two stay apart inside
  // the pill.
  Decoration(&running, "GemIcon", {28, 240, 60, 60}, UiSprite("Gem"));
  chest->RunningGemText = Label(&running, "RunningGemText", {88, 240, 120, 58}, "", 40, kParchment, true);
  chest->RunningChestParent = &running;

  GameObject& ready = Look(view, "ReadyToCollectParent", "SlotReady");
  chest->ReadyToCollectImage = ChestPicture(ready, "ReadyToCollectImage");
  // A ready chest breathes, so the eye finds it among the slots.
  engine::Transform* readyChest = &chest->ReadyToCollectImage->transform();
  auto* pulse = chest->ReadyToCollectImage->gameObject().AddComponent<engine::Animator>();
  // t is the progress through the 1.2 s clip. A full sine wave takes the scale to 1.07 at a
  // quarter (0.3 s), to 0.93 at three quarters and back to 1, so the loop joins without a jump.
  // Only the picture is scaled; frame and pill keep still.
  pulse->AddState("Ready", kReadyPulseSeconds, true, [readyChest](float t) {
    const float s = 1 + 0.07f * std::sin(t * 6.2831853f);
    readyChest->SetLocalScale({s, s, 1});
  });
  Decoration(&ready, "OpenPill", {20, 236, 200, 70}, MenuSprite("OpenPill"));
  Label(&ready, "OpenText", {20, 240, 200, 58}, "OPEN", 44, kParchment, true);
  chest->ReadyToCollectParent = &ready;

  AddPressLook(button, "", "", "", 8);
  // The empty look is left active, so a new slot shows as empty until another look is switched on.
  idle.SetActive(false);
  running.SetActive(false);
  ready.SetActive(false);
  return &view;
}
}  // namespace

engine::ObjectTemplate ChestSlotTemplate() { return {"Prefabs/MainMenu/ChestSlot", BuildView}; }

}  // namespace Scene
