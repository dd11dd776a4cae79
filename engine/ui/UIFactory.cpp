/*
 * Builds ready-made UI objects: first the object, then its rect, then its components and their
 * settings. The builders that take a parent go through NewObject, which logs a missing one and
 * returns null; they pass that null on, so callers have to expect it. Buttons, toggles and scroll
 * views are small trees, whose parts are linked through the setters once they exist.
 */
#include "engine/ui/UIFactory.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {
constexpr Color kButtonFace{0.22f, 0.45f, 0.85f, 1};
constexpr Color kLabelOutline{0, 0, 0, 0.8f};

// The new object joins the parent's scene. The builder name serves only the error message.
GameObject* NewObject(GameObject* parent, std::string name, const char* builder) {
  if (!parent) {
    Debug::LogError(std::string("UIFactory.") + builder + ": no parent given for \"" + name + "\"");
    return nullptr;
  }
  GameObject* o = parent->scene().CreateGameObject(std::move(name), &parent->transform());
  return o;
}

// The rect is pinned to the parent's top-left and keeps its size when the parent's changes.
RectTransform* AddRect(GameObject& o, Rect rect) {
  auto* rt = o.AddComponent<RectTransform>();
  rt->SetRect(rect.x, rect.y, rect.w, rect.h);
  return rt;
}

RectTransform* AddStretched(GameObject& o) {
  auto* rt = o.AddComponent<RectTransform>();
  rt->Stretch();
  return rt;
}
}  // namespace

Canvas* UIFactory::CreateCanvas(Scene& scene, std::string name, int sortingOrder) {
  GameObject* o = scene.CreateGameObject(std::move(name));
  // Once the Canvas is added, frame() ignores these anchors and returns the whole canvas.
  AddStretched(*o);
  auto* c = o->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  return c;
}

RectTransform* UIFactory::CreateRect(GameObject* parent, std::string name, Rect rect) {
  GameObject* o = NewObject(parent, std::move(name), "CreateRect");
  return o ? AddRect(*o, rect) : nullptr;
}

RectTransform* UIFactory::CreateStretched(GameObject* parent, std::string name) {
  GameObject* o = NewObject(parent, std::move(name), "CreateStretched");
  return o ? AddStretched(*o) : nullptr;
}

Image* UIFactory::CreatePanel(GameObject* parent, std::string name, Rect rect, Color color) {
  GameObject* o = NewObject(parent, std::move(name), "CreatePanel");
  if (!o) return nullptr;
  AddRect(*o, rect);
  auto* p = o->AddComponent<Panel>();
  p->color = color;
  return p;
}

Image* UIFactory::CreateImage(GameObject* parent, std::string name, Rect rect, SpritePtr sprite, Color color) {
  GameObject* o = NewObject(parent, std::move(name), "CreateImage");
  if (!o) return nullptr;
  AddRect(*o, rect);
  auto* img = o->AddComponent<Image>();
  img->sprite = std::move(sprite);
  img->color = color;
  return img;
}

Text* UIFactory::CreateText(GameObject* parent, std::string name, Rect rect, std::string text, float fontSize,
                            Color color, Alignment alignment) {
  GameObject* o = NewObject(parent, std::move(name), "CreateText");
  if (!o) return nullptr;
  AddRect(*o, rect);
  auto* t = o->AddComponent<Text>();
  t->SetText(std::move(text));
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = alignment;
  return t;
}

Button* UIFactory::CreateButton(GameObject* parent, std::string name, Rect rect, std::string label, SpritePtr sprite) {
  GameObject* o = NewObject(parent, std::move(name), "CreateButton");
  if (!o) return nullptr;
  AddRect(*o, rect);
  auto* face = o->AddComponent<Image>();
  if (sprite) {
    // A given sprite does not get the button colour, which is meant for the plain face.
    face->sprite = std::move(sprite);
  } else {
    face->color = kButtonFace;
  }
  auto* b = o->AddComponent<Button>();
  b->SetTargetGraphic(face);
  if (!label.empty()) {
    GameObject* l = o->scene().CreateGameObject("Label", &o->transform());
    // Stretched, so the caption follows the button when it is resized later.
    AddStretched(*l);
    auto* t = l->AddComponent<Text>();
    t->SetText(std::move(label));
    // A button 80 high gets a font size of 36; from about 107 up it stays at 48.
    t->fontSize = std::min(48.0f, rect.h * 0.45f);
    t->bold = true;
    t->outline = kLabelOutline;
  }
  // Runs last, so the hook finds the face and the label in place, before the caller gets the
  // button.
  if (onButtonCreated) onButtonCreated(*b);
  return b;
}

Toggle* UIFactory::CreateToggle(GameObject* parent, std::string name, Rect rect, std::string label, bool isOn) {
  GameObject* o = NewObject(parent, std::move(name), "CreateToggle");
  if (!o) return nullptr;
  AddRect(*o, rect);
  // The tap area is the whole row; the box sits at its left.
  auto* area = o->AddComponent<Image>();
  area->color = Color::clear();
  // The box is a square as high as the row. In a row 50 high the check is 30 wide and sits 10 in
  // from the box's edges.
  const float box = rect.h;
  Image* boxImage = CreatePanel(o, "Background", {0, 0, box, box}, Color{0.9f, 0.9f, 0.9f, 1});
  Image* check = CreatePanel(&boxImage->gameObject(), "Checkmark", {box * 0.2f, box * 0.2f, box * 0.6f, box * 0.6f},
                             Color{0.15f, 0.65f, 0.25f, 1});
  if (!label.empty()) {
    // The label starts a fifth of a box after the box: a 300 by 50 row puts it at x 60 with width
    // 240 and font size 30.
    CreateText(o, "Label", {box * 1.2f, 0, rect.w - box * 1.2f, rect.h}, std::move(label), rect.h * 0.6f,
               Color::white(), Alignment::MiddleLeft);
  }
  auto* t = o->AddComponent<Toggle>();
  // Set explicitly, because the Graphic on the row itself is the clear tap area.
  t->SetTargetGraphic(boxImage);
  t->SetGraphic(check);
  // SetGraphic has already hidden the check of the new, still off toggle, so false returns early
  // here and true shows it. No event is raised for the starting state.
  t->SetIsOn(isOn, false);
  return t;
}

ScrollView* UIFactory::CreateScrollView(GameObject* parent, std::string name, Rect rect, bool vertical) {
  GameObject* o = NewObject(parent, std::move(name), "CreateScrollView");
  if (!o) return nullptr;
  AddRect(*o, rect);
  GameObject* vp = o->scene().CreateGameObject("Viewport", &o->transform());
  RectTransform* viewport = AddStretched(*vp);
  vp->AddComponent<Image>()->color = Color::clear();
  GameObject* co = o->scene().CreateGameObject("Content", &vp->transform());
  auto* content = co->AddComponent<RectTransform>();
  if (vertical) {
    // Full width, hung from the top edge. With the pivot at the top as well, a larger height
    // extends downwards and the first row stays put. The starting height equals the viewport's, so
    // there is nothing to scroll until the content is made taller.
    content->SetAnchors({0, 0}, {1, 0});
    content->SetPivot({0.5f, 0});
    content->SetSizeDelta({0, rect.h});
  } else {
    // The same turned sideways: full height, fixed to the left edge and growing to the right.
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({rect.w, 0});
  }
  content->SetAnchoredPosition({0, 0});
  auto* s = o->AddComponent<ScrollView>();
  s->vertical = vertical;
  s->horizontal = !vertical;
  // This also adds the RectMask. The content hangs below the viewport object, not beside it, so
  // the mask clips it.
  s->SetViewport(viewport);
  s->SetContent(content);
  return s;
}

// The clear image covers the whole parent rect and takes the raycast, so pointer events start at
// this object and go up its parents instead of reaching what is drawn behind it.
Image* UIFactory::CreateBlocker(GameObject* parent, std::string name) {
  GameObject* o = NewObject(parent, std::move(name), "CreateBlocker");
  if (!o) return nullptr;
  AddStretched(*o);
  auto* img = o->AddComponent<Image>();
  img->color = Color::clear();
  img->raycastTarget = true;
  return img;
}

}  // namespace engine
