/*
 * Builds the demo scene in code and wires it to its controller. Build creates the controller
 * first, because the world and UI steps store handles to the objects they make in it. The world
 * part holds the camera, the sprites and their animations; the UI part holds the texts, the button
 * and the scroll list. Clicks and the cheer event come back to the controller through callbacks
 * that hold a handle and do nothing once it is gone. The object names matter, since scripts and
 * tests look for some of them.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <string>

#include "app/DemoController.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace app {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Vector3;

const Color kInk = Color::FromHex("#1E1F2B");

// The demo's picture, or a flat square of the given colour when the file is missing.
engine::SpritePtr Picture(const std::string& name) {
  engine::SpritePtr s = engine::Sprite::Load("Sprites/Demo/" + name);
  return s ? s : engine::Sprite::White();
}

// The position and scale are local, so with a parent they are relative to it. A higher order draws
// in front: the backdrop has -100, the tower 0, the slimes 1 and the knight 2.
GameObject* AddSprite(engine::Scene& scene, const std::string& name, const std::string& picture, Vector3 at,
                      float scale, int order, engine::Transform* parent = nullptr, Color tint = Color::white()) {
  GameObject* o = scene.CreateGameObject(name, parent);
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalScale({scale, scale, 1});
  auto* r = o->AddComponent<engine::SpriteRenderer>(Picture(picture), order);
  r->color = tint;
  return o;
}

// A looping idle: the body bobs and breathes around where it was put.
void AddIdle(engine::Animator* anim, engine::Transform* body, float period, float height) {
  // The resting place and size are read once, here, so the body must be placed and scaled before
  // this call; a later change would be overwritten by the animation.
  const Vector3 rest = body->localPosition();
  const Vector3 size = body->localScale();
  anim->AddState("Idle", period, true, [body, rest, size, height](float t) {
    // At t = 0.25 the wave is 1: the body is at full height, 4% wider and 4% shorter. At t = 0.75
    // it is -1: fabs lifts the body again, now narrower and taller. One cycle thus has two hops.
    const float wave = std::sin(t * 2 * engine::kPi);
    body->SetLocalPosition(rest + Vector3{0, height * std::fabs(wave), 0});
    body->SetLocalScale({size.x * (1 + 0.04f * wave), size.y * (1 - 0.04f * wave), 1});
  });
}

void BuildWorld(engine::Scene& scene, DemoController* demo) {
  GameObject* cam = scene.CreateGameObject("Main Camera");
  cam->AddComponent<engine::Camera>()->backgroundColor = Color::FromHex("#2E5E2A");

  // The backdrop is drawn 1080×1920 at 100 pixels a unit; this fills the 11.25×20 view.
  AddSprite(scene, "Backdrop", "backdrop", {0, 0, 0}, 20.0f / 19.2f, -100);
  AddSprite(scene, "Tower", "tower", {0, -7.2f, 0}, 1.2f, 0);

  const Vector3 slimes[] = {{-2.6f, 4.2f, 0}, {0.2f, 4.9f, 0}, {2.8f, 4.0f, 0}};
  for (int i = 0; i < 3; ++i) {
    GameObject* slime = AddSprite(scene, "Slime" + std::to_string(i + 1), "slime", slimes[i], 1.3f, 1);
    auto* anim = slime->AddComponent<engine::Animator>();
    // The periods are 0.8, 0.95 and 1.1, so the slimes do not bob in step.
    AddIdle(anim, &slime->transform(), 0.8f + 0.15f * i, 0.25f);
  }

  // The knight: the root walks (tweens), the body bobs and cheers (animator).
  GameObject* knight = scene.CreateGameObject("DemoKnight");
  knight->transform().SetLocalPosition({DemoController::kLeftmost, -2.5f, 0});
  knight->transform().SetLocalScale({1.6f, 1.6f, 1});
  // The body is a separate child because the animator writes its local position and scale while
  // the click tweens write the root's. On one shared transform they would overwrite each other.
  // The child's scale of 1 leaves the size to the root's 1.6.
  GameObject* body = AddSprite(scene, "KnightBody", "knight", {0, 0, 0}, 1, 2, &knight->transform());
  auto* anim = body->AddComponent<engine::Animator>();
  AddIdle(anim, &body->transform(), 1.2f, 0.06f);
  engine::Transform* bodyTransform = &body->transform();
  // Height and turn are both 0 at t = 0 and t = 1, so the cheer starts and ends in the resting
  // pose. Halfway the body is 0.6 up and upright; at t = 0.25 it is turned by -15.
  anim->AddState("Cheer", 0.4f, false, [bodyTransform](float t) {
    bodyTransform->SetLocalPosition({0, 0.6f * std::sin(t * engine::kPi), 0});
    bodyTransform->SetLocalRotation(-15 * std::sin(t * 2 * engine::kPi));
  });
  anim->AddExitTransition("Cheer", "Idle");
  anim->AddEvent("Cheer", 0.2f, "OnCheer");
  // The name must match the one given to AddEvent above, as it is what links the event to this
  // callback.
  anim->RegisterOperation("OnCheer", [h = engine::Handle<DemoController>(demo)] {
    if (h) h->OnCheer();
  });

  demo->knight = &knight->transform();
  demo->knightAnimator = anim;
}

void BuildList(GameObject* canvas, DemoController* demo) {
  engine::ScrollView* view = engine::UIFactory::CreateScrollView(canvas, "DemoList", Rect{700, 640, 340, 360});
  // The list's backing lies under the rows.
  auto* back = view->gameObject().AddComponent<engine::Image>();
  back->color = Color{0, 0, 0, 0.35f};
  engine::RectTransform* content = view->content();
  constexpr int kRows = 12;
  constexpr float kRowHeight = 80;
  // Twelve rows of 80 make 960 units of content in a view 360 high, which leaves 600 to scroll.
  content->SetSize({340, kRows * kRowHeight});
  for (int i = 0; i < kRows; ++i) {
    const Color shade = i % 2 ? Color{1, 1, 1, 0.18f} : Color{1, 1, 1, 0.08f};
    engine::Image* row = engine::UIFactory::CreatePanel(&content->gameObject(), "DemoRow" + std::to_string(i + 1),
                                                        Rect{0, i * kRowHeight, 340, kRowHeight}, shade);
    // The rows take no pointer hits, which leaves them to the backing image on the view itself.
    row->raycastTarget = false;
    engine::UIFactory::CreateText(&row->gameObject(), "Label", Rect{20, 0, 300, kRowHeight},
                                  "Row " + std::to_string(i + 1), 36, Color::white(), engine::Alignment::MiddleLeft);
  }
  demo->list = view;
}

void BuildUi(engine::Scene& scene, DemoController* demo) {
  scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
  engine::Canvas* canvas = engine::UIFactory::CreateCanvas(scene, "Canvas");
  GameObject* root = &canvas->gameObject();

  engine::Text* title = engine::UIFactory::CreateText(root, "Title", Rect{0, 70, 1080, 170}, "Mergekeep", 120);
  title->bold = true;
  title->outline = kInk;
  engine::Text* counter = engine::UIFactory::CreateText(root, "DemoCounter", Rect{0, 250, 1080, 90}, "", 64);
  counter->outline = kInk;
  engine::Text* status =
      engine::UIFactory::CreateText(root, "DemoStatus", Rect{0, 340, 1080, 80}, "Tap the button", 48);
  status->outline = kInk;

  engine::Button* button = engine::UIFactory::CreateButton(root, "DemoButton", Rect{340, 1580, 400, 140}, "Tap me",
                                                           Picture("button"));
  // The label is looked up by name and checked, so without it the button just keeps the look the
  // factory gave it.
  if (auto* label = button->gameObject().transform().Find("Label")) {
    if (auto* text = label->gameObject().GetComponent<engine::Text>()) {
      text->fontSize = 56;
      text->bold = true;
      text->color = kInk;
      text->outline = Color::clear();
    }
  }
  button->onClick += [h = engine::Handle<DemoController>(demo)] {
    if (h) h->OnDemoClicked();
  };

  BuildList(root, demo);
  // The counter is created with empty text; the controller's Awake fills in "Clicks: 0" through
  // this handle.
  demo->counter = counter;
  demo->status = status;
}

}  // namespace

void DemoScene::Build(engine::Scene& scene) {
  GameObject* holder = scene.CreateGameObject("Demo");
  auto* demo = holder->AddComponent<DemoController>();
  demo->sound = holder->AddComponent<engine::AudioSource>(engine::AudioChannel::Effects);
  BuildWorld(scene, demo);
  BuildUi(scene, demo);
}

}  // namespace app
