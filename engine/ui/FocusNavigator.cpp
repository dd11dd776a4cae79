/*
 * Moves a keyboard focus among UI controls and draws a ring around the focused one. Update first
 * drops a focus that a tap can no longer reach, or brings back a waiting one, then handles the
 * pointer and the keys; LateUpdate places the ring from the result. Reachability is worked out
 * afresh from live rects and raycasts on every query, so no list of controls is kept between
 * calls. The state is the focused handle, a stack of covered controls and a flag for the ring,
 * which is separate from the focus: the ring can be hidden while the focus stays.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {

constexpr float kCanvasW = 1080;
constexpr float kCanvasH = 1920;
constexpr size_t kMostCovered = 16;

// An object without a RectTransform gives an empty rect, which IsReachable turns down by its size.
Rect RectOf(const GameObject& object) {
  const RectTransform* rect = RectTransform::Of(object);
  return rect ? rect->worldRect() : Rect{};
}

Vector2 Centre(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// Walks up from the hit, so a label inside a button counts as the button; a null hit gives false.
bool IsSelfOrChild(const GameObject* hit, const GameObject& object) {
  for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    if (&t->gameObject() == &object) return true;
  }
  return false;
}

}  // namespace

// The raycast comes last, after the cheaper tests. Without a current event system no control is
// reachable, so the focus cannot settle anywhere.
bool FocusNavigator::IsReachable(const Selectable& control) const {
  if (!control.IsInteractable() || !control.gameObject().activeInHierarchy()) return false;
  const Rect r = RectOf(control.gameObject());
  if (r.w <= 0 || r.h <= 0) return false;
  const Vector2 c = Centre(r);
  if (c.x < 0 || c.y < 0 || c.x > kCanvasW || c.y > kCanvasH) return false;
  const EventSystem* events = EventSystem::current();
  return events && IsSelfOrChild(events->RaycastTop(c), control.gameObject());
}

std::vector<Selectable*> FocusNavigator::Reachable() const {
  std::vector<Selectable*> all;
  for (Selectable* s : scene().FindObjectsOfType<Selectable>(false)) {
    if (IsReachable(*s)) all.push_back(s);
  }
  return all;
}

// Ties the ring to the focus. KeepFocusReachable writes focused_ directly instead, so that losing
// and regaining the focus leaves shown_ as it was.
void FocusNavigator::Focus(GameObject* object) {
  focused_ = object;
  shown_ = object != nullptr;
}

// The nearest control whose centre lies that way, favouring the ones straight
// ahead; without one, the focus stays.
void FocusNavigator::MoveFocus(Vector2 direction) {
  const std::vector<Selectable*> all = Reachable();
  GameObject* current = focused_.get();
  const bool valid = current && std::any_of(all.begin(), all.end(), [current](Selectable* s) {
                       return &s->gameObject() == current;
                     });
  // With no usable focus the key press picks the first reachable control and does not move on from
  // it.
  if (!valid) {
    Focus(all.empty() ? nullptr : &all.front()->gameObject());
    return;
  }
  const Vector2 from = Centre(RectOf(*current));
  GameObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Selectable* s : all) {
    if (&s->gameObject() == current) continue;
    const Vector2 to = Centre(RectOf(s->gameObject()));
    const float dx = to.x - from.x, dy = to.y - from.y;
    // For a unit direction these are the distances along it and sideways from it. Moving down {0,
    // 1}, a control at offset (30, 100) scores 100 + 2 * 30 = 160 and loses to one at (0, 150),
    // which scores 150.
    const float along = dx * direction.x + dy * direction.y;
    const float across = std::fabs(dx * direction.y - dy * direction.x);
    // Leaves out controls behind or level with the current one, which would otherwise win with a
    // small or negative score.
    if (along <= 1) continue;
    const float score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      best = &s->gameObject();
    }
  }
  if (best) {
    Focus(best);
  } else if (direction.y != 0) {
    // Nothing further that way on screen: a list the control sits in scrolls
    // one wheel step, and the next press finds what came into view.
    for (Transform* t = current->transform().parent(); t; t = t->parent()) {
      if (ScrollView* list = t->gameObject().GetComponent<ScrollView>()) {
        PointerEvent wheel;
        wheel.position = from;
        // Directions are y down but wheel steps are positive upwards, so Down (y = 1) becomes -1.
        wheel.scrollDelta = direction.y > 0 ? -1.0f : 1.0f;
        list->OnScroll(wheel);
        // The nearest list takes the step; lists further out stay still.
        break;
      }
    }
  }
  // Shows the ring even when the focus did not move, for instance after a tap had hidden it.
  shown_ = true;
}

void FocusNavigator::FocusNext(bool backwards) {
  std::vector<Selectable*> all = Reachable();
  if (all.empty()) {
    Focus(nullptr);
    return;
  }
  // Reading order: rows top to bottom (centres within 40 px are one row), then left to right.
  std::stable_sort(all.begin(), all.end(), [](Selectable* a, Selectable* b) {
    const Vector2 ca = Centre(RectOf(a->gameObject())), cb = Centre(RectOf(b->gameObject()));
    if (std::fabs(ca.y - cb.y) > 40) return ca.y < cb.y;
    return ca.x < cb.x;
  });
  // A null focus matches nothing, so the search then ends at all.end() and the first or last
  // control is taken.
  const auto at = std::find_if(all.begin(), all.end(), [this](Selectable* s) { return &s->gameObject() == focused_.get(); });
  size_t index = 0;
  if (at != all.end()) {
    const size_t i = static_cast<size_t>(at - all.begin());
    // Adding the size before subtracting keeps the unsigned index from wrapping below zero: with 5
    // controls, back from 0 gives (0 + 4) % 5 = 4.
    index = backwards ? (i + all.size() - 1) % all.size() : (i + 1) % all.size();
  } else if (backwards) {
    index = all.size() - 1;
  }
  Focus(&all[index]->gameObject());
}

void FocusNavigator::PressFocused() {
  GameObject* current = focused_.get();
  Selectable* control = current ? current->GetComponent<Selectable>() : nullptr;
  // Without a pressable focus, the press focuses the first control in reading order and taps
  // nothing.
  if (!control || !IsReachable(*control)) {
    FocusNext(false);
    return;
  }
  EventSystem* events = EventSystem::current();
  if (!events) return;
  // Taken once before the press, so the release lands on the same point even if a press handler
  // moves or resizes the control.
  const Vector2 c = Centre(RectOf(*current));
  events->PointerDown(c);
  events->PointerUp(c);
}

void FocusNavigator::KeepFocusReachable() {
  GameObject* current = focused_.get();
  Selectable* control = current ? current->GetComponent<Selectable>() : nullptr;
  if (current && !(control && IsReachable(*control))) {
    // Still shown but out of reach: something lies over it, it waits for its turn again.
    const bool covered = current->activeInHierarchy() && control && control->IsInteractable();
    // Avoids stacking the same control twice in a row.
    if (covered && (covered_.empty() || covered_.back().get() != current)) {
      covered_.emplace_back(current);
      // Popups seldom lie more than a few deep; the oldest waiting control goes first.
      if (covered_.size() > kMostCovered) covered_.erase(covered_.begin());
    }
    focused_ = nullptr;
  }
  // While something holds the focus, the waiting controls stay on the stack untouched.
  if (focused_.get()) return;
  while (!covered_.empty()) {
    GameObject* back = covered_.back().get();
    Selectable* waiting = back ? back->GetComponent<Selectable>() : nullptr;
    if (!waiting || !back->activeInHierarchy()) {
      covered_.pop_back();  // gone with its screen
      continue;
    }
    if (IsReachable(*waiting)) {
      focused_ = back;  // the ring shows again only if it showed
      covered_.pop_back();
    }
    // Ends here whether or not the focus came back: a latest control that is still covered blocks
    // the older ones below it.
    return;
  }
}

void FocusNavigator::Update() {
  KeepFocusReachable();
  // A tap of the finger puts the ring away until a key asks for it again.
  const bool held = Input::pointerHeld();
  // Reacts to the start of a hold only, so a key pressed while the finger stays down can show the
  // ring again.
  if (held && !pointerWasHeld_) shown_ = false;
  pointerWasHeld_ = held;

  Slider* slider = focused_.get() ? focused_.get()->GetComponent<Slider>() : nullptr;
  if (Input::GetKeyDown(Key::Tab)) FocusNext(Input::GetKey(Key::Shift));
  if (Input::GetKeyDown(Key::Up)) MoveFocus({0, -1});
  if (Input::GetKeyDown(Key::Down)) MoveFocus({0, 1});
  if (Input::GetKeyDown(Key::Left)) {
    // With the ring hidden, the key goes to MoveFocus, so a slider's value does not change unseen.
    if (slider && shown_) slider->Step(-1);
    else MoveFocus({-1, 0});
  }
  if (Input::GetKeyDown(Key::Right)) {
    if (slider && shown_) slider->Step(+1);
    else MoveFocus({1, 0});
  }
  if (Input::GetKeyDown(Key::Return)) PressFocused();
}

void FocusNavigator::LateUpdate() { PlaceRing(); }

// Four bars around the focused control, over everything else on the canvas.
void FocusNavigator::PlaceRing() {
  GameObject* current = focused_.get();
  const bool show = shown_ && current && current->activeInHierarchy();
  for (Image* side : ringSides) {
    if (side && side->gameObject().activeSelf() != show) side->gameObject().SetActive(show);
  }
  if (!show) return;
  transform().SetAsLastSibling();
  const Rect r = RectOf(*current);
  const float g = ringGap, w = ringWidth;
  // Top, bottom, left, right; the first two include the corners. For a rect at (100, 200) of 300
  // by 80, gap 6 and width 8, the top bar is at (86, 186), 328 by 8, and the left one at (86,
  // 194), 8 by 92, ending at 286 where the bottom bar starts.
  const Rect sides[4] = {{r.x - g - w, r.y - g - w, r.w + 2 * (g + w), w},
                         {r.x - g - w, r.y + r.h + g, r.w + 2 * (g + w), w},
                         {r.x - g - w, r.y - g, w, r.h + 2 * g},
                         {r.x + r.w + g, r.y - g, w, r.h + 2 * g}};
  for (size_t i = 0; i < ringSides.size() && i < 4; ++i) {
    // The values are canvas pixels, while SetRect counts from the parent's top-left, so the bars'
    // parent rect has to start at the canvas origin, unscaled.
    if (RectTransform* rt = RectTransform::Of(ringSides[i]->gameObject())) rt->SetRect(sides[i].x, sides[i].y, sides[i].w, sides[i].h);
  }
}

std::string FocusNavigator::FocusedPath() const {
  const GameObject* current = focused_.get();
  if (!current || !current->activeInHierarchy()) return {};
  // Enough parents to tell it apart from the other shown objects of its name.
  std::vector<const GameObject*> namesakes;
  for (const auto& o : scene().objects()) {
    if (o.get() != current && o->activeInHierarchy() && o->name() == current->name()) namesakes.push_back(o.get());
  }
  std::string path = current->name();
  const Transform* mine = current->transform().parent();
  std::vector<const Transform*> theirs;
  for (const GameObject* o : namesakes) theirs.push_back(o->transform().parent());
  // Adds one parent name per turn and keeps the namesakes whose path still matches: "Buy" under
  // "Shop" and another under "Gifts" end as "Shop/Buy" after one turn. If the parents run out
  // first, the path stays shared.
  while (!namesakes.empty() && mine) {
    path = mine->gameObject().name() + "/" + path;
    std::vector<const GameObject*> still;
    std::vector<const Transform*> next;
    for (size_t i = 0; i < namesakes.size(); ++i) {
      const Transform* t = theirs[i];
      if (t && t->gameObject().name() == mine->gameObject().name()) {
        still.push_back(namesakes[i]);
        next.push_back(t->parent());
      }
    }
    // Both lists are replaced together, since index i must mean the same object in each.
    namesakes = still;
    theirs = next;
    mine = mine->parent();
  }
  return path;
}

}  // namespace engine
