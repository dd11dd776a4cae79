/*
 * Turns pointer positions into handler calls on UI objects, tracking one press at a time. A
 * raycast picks the topmost graphic under the point, and the handler is then the nearest object
 * from there upwards that implements the wanted interface. Down records the hit, press and drag
 * targets; PointerMove may turn the press into a drag; Up clears that state and then sends up,
 * click and end-drag from its own copies. The SendPointer calls feed the same state without a
 * raycast, while SendClick and Scroll leave it alone.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SortingOverride.h"

namespace engine {

namespace {

Handle<EventSystem>& CurrentSlot() {
  static Handle<EventSystem> slot;
  return slot;
}

constexpr Rect kNoClip{-1e9f, -1e9f, 2e9f, 2e9f};

// Rects that don't overlap give a zero size, not a negative one: x 0 w 100 with x 150 w 50 gives
// x0 = 150, x1 = 100 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

GameObject* ParentOf(const GameObject* o) {
  const Transform* p = o->transform().parent();
  return p ? &p->gameObject() : nullptr;
}

// The nearest object, from start up its parents, with an active, enabled H.
template <typename H>
GameObject* FindHandler(GameObject* start) {
  // An object active in the hierarchy has only active parents, so the walk up needs to check just
  // each component's enabled flag.
  if (!start || !start->activeInHierarchy()) return nullptr;
  for (GameObject* o = start; o; o = ParentOf(o)) {
    for (Component* c : o->GetComponents<Component>()) {
      if (c->enabled() && dynamic_cast<H*>(c)) return o;
    }
  }
  return nullptr;
}

// Runs f on every active, enabled H of the object. Handlers may destroy or
// deactivate things while this runs, so the list is taken first and rechecked.
template <typename H, typename F>
bool Send(GameObject* object, F&& f) {
  if (!object) return false;
  std::vector<Handle<Component>> targets;
  for (Component* c : object->GetComponents<Component>()) {
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) targets.emplace_back(c);
  }
  // A handler may have destroyed or disabled a later target, so each is looked up again through
  // its handle before the call. The result still reports whether there were targets at the start.
  for (const auto& h : targets) {
    Component* c = h.get();
    if (c && c->isActiveAndEnabled()) f(*dynamic_cast<H*>(c));
  }
  return !targets.empty();
}

// Looks at the object's own groups only. Parents are covered because Hit and CollectLifted stop
// descending at the first object that fails.
bool BlocksHere(const GameObject& o) {
  for (const CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
    if (g->enabled() && !g->blocksRaycasts) return false;
  }
  return true;
}

// A subtree lifted by a SortingOverride, with the clip it has where it stands.
struct LiftedTarget {
  GameObject* object;
  Rect clip;
};

// A mask clips what lies below it, not its own object's graphics; nested masks narrow the clip
// further.
Rect ChildClip(const GameObject& o, const Rect& clip) {
  if (const RectMask* m = o.GetComponent<RectMask>(); m && m->enabled()) {
    if (const RectTransform* rt = RectTransform::Of(o)) return Intersect(clip, rt->worldRect());
  }
  return clip;
}

// Lifted subtrees are skipped here (lift = false) and tried on their own first.
GameObject* Hit(GameObject& o, Vector2 p, const Rect& clip, bool lift = false) {
  // Objects already waiting for destruction can't be hit, though they still exist until the
  // handlers are done.
  if (!o.activeSelf() || o.destroyPending() || !BlocksHere(o)) return nullptr;
  if (!lift && SortingOverride::Lifts(o)) return nullptr;
  const Rect childClip = ChildClip(o, clip);
  const auto& children = o.transform().children();
  // Reverse of the drawing order: later siblings lie on top, and children lie above their parent's
  // own graphics, which are tested last.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (GameObject* hit = Hit((*it)->gameObject(), p, childClip)) return hit;
  }
  if (!clip.Contains(p)) return nullptr;
  for (const Graphic* g : o.GetComponents<Graphic>()) {
    if (g->enabled() && g->raycastTarget && g->HitTest(p)) return &o;
  }
  return nullptr;
}

// The lifted subtrees in drawing order (the last one drawn lies on top).
void CollectLifted(GameObject& o, const Rect& clip, bool lift, std::vector<LiftedTarget>& out) {
  if (!o.activeSelf() || o.destroyPending() || !BlocksHere(o)) return;
  // Stops at a lifted subtree without looking inside; HitCanvas comes back for the lifted parts
  // within it, passing lift = true to get past this test.
  if (!lift && SortingOverride::Lifts(o)) {
    out.push_back({&o, clip});
    return;
  }
  const Rect childClip = ChildClip(o, clip);
  for (Transform* child : o.transform().children()) CollectLifted(child->gameObject(), childClip, false, out);
}

GameObject* HitCanvas(GameObject& root, Vector2 p) {
  std::vector<LiftedTarget> lifted;
  CollectLifted(root, kNoClip, false, lifted);
  // The list grows while it is walked, hence the index and the copy of the entry: push_back may
  // move the storage that a reference would point into. With A and B lifted and A1 lifted inside
  // A, the list becomes A, B, A1, and hits are tried A1, B, A.
  for (size_t i = 0; i < lifted.size(); ++i) {
    // A lifted subtree's own lifted parts come after it, above it.
    const LiftedTarget at = lifted[i];
    CollectLifted(*at.object, at.clip, true, lifted);
  }
  for (auto it = lifted.rbegin(); it != lifted.rend(); ++it) {
    if (GameObject* hit = Hit(*it->object, p, it->clip, true)) return hit;
  }
  return Hit(root, p, kNoClip);
}

Vector2 CentreOf(const GameObject& o) {
  const RectTransform* rt = RectTransform::Of(o);
  if (!rt) return {};
  const Rect r = rt->worldRect();
  return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

}  // namespace

EventSystem* EventSystem::current() {
  if (EventSystem* e = CurrentSlot().get(); e && e->isActiveAndEnabled()) return e;
  Scene* scene = Scene::current();
  return scene ? scene->FindObjectOfType<EventSystem>() : nullptr;
}

void EventSystem::OnEnable() { CurrentSlot() = this; }

// Clears the slot only if it is still this one, so disabling an older system doesn't displace a
// newer one. A press in progress is dropped without an up event.
void EventSystem::OnDisable() {
  if (CurrentSlot().get() == this) CurrentSlot().reset();
  Reset();
}

GameObject* EventSystem::RaycastTop(Vector2 logical) const {
  const std::vector<Canvas*> canvases = Canvas::RootCanvases(scene());
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    if (GameObject* hit = HitCanvas((*it)->gameObject(), logical)) return hit;
  }
  return nullptr;
}

// Once a drag has taken the press away from its object, this falls back to the object first hit.
GameObject* EventSystem::pointerDownTarget() const {
  if (!down_) return nullptr;
  if (GameObject* p = press_.get()) return p;
  return hit_.get();
}

PointerEvent EventSystem::MakeEvent(Vector2 position, GameObject* hit) const {
  PointerEvent e;
  e.position = position;
  e.delta = delta_;
  e.pressPosition = pressPosition_;
  e.target = hit;
  e.pressed = press_.get();
  e.dragging = dragging_;
  return e;
}

void EventSystem::Reset() {
  down_ = dragging_ = eligibleForClick_ = false;
  hit_.reset();
  press_.reset();
  drag_.reset();
}

void EventSystem::Down(Vector2 position, GameObject* hit) {
  // A second down without an up first finishes the old press at its last position, which can still
  // count as a click.
  if (down_) Up(last_, hit_.get());
  down_ = true;
  dragging_ = false;
  eligibleForClick_ = true;
  pressPosition_ = last_ = position;
  delta_ = {};
  hit_ = hit;
  GameObject* press = FindHandler<IPointerDownHandler>(hit);
  press_ = press;
  if (press) {
    const PointerEvent e = MakeEvent(position, hit);
    Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  } else {
    // Without a down handler the click handler becomes the press target, so objects that only
    // handle clicks still get them.
    press_ = FindHandler<IPointerClickHandler>(hit);
  }
  drag_ = FindHandler<IDragHandler>(hit);
}

void EventSystem::Up(Vector2 position, GameObject* hit) {
  if (!down_) return;
  const PointerEvent e = MakeEvent(position, hit);
  GameObject* press = press_.get();
  GameObject* clickHandler = FindHandler<IPointerClickHandler>(hit);
  // Press and click must resolve to the same object. If a child handles down and only its parent
  // handles click, the press is the child and no click is sent.
  const bool click = press && eligibleForClick_ && press == clickHandler;
  const bool endDrag = dragging_;
  GameObject* drag = drag_.get();
  // Cleared before any handler runs, so a press started by a handler isn't wiped afterwards. The
  // event was built earlier because it reads this state.
  Reset();
  Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  if (click) Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  if (endDrag) Send<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
}

void EventSystem::PointerDown(Vector2 logical) {
  // Holds back destruction until the handlers finish, so the raw object pointers used along the
  // way stay valid.
  Scene::HandlerScope hold(scene());
  Down(logical, RaycastTop(logical));
}

void EventSystem::PointerMove(Vector2 logical) {
  Scene::HandlerScope hold(scene());
  delta_ = logical - last_;
  last_ = logical;
  if (!down_) return;
  GameObject* drag = drag_.get();
  if (!drag) return;
  if (!dragging_) {
    // Movement short of the threshold keeps the tap alive; reaching it exactly starts the drag.
    // Without a drag handler this is never reached, and distance alone doesn't cancel the click.
    if (Vector2::Distance(logical, pressPosition_) < dragThreshold) return;
    dragging_ = true;
    eligibleForClick_ = false;
    // The press gives way to the drag: a button under a scrolling list lets go.
    if (GameObject* press = press_.get(); press && press != drag) {
      // Built before press_ is reset so that the up event still names the pressed object; the
      // begin event after it names none.
      const PointerEvent up = MakeEvent(logical, hit_.get());
      press_.reset();
      Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
    }
    const PointerEvent begin = MakeEvent(logical, hit_.get());
    Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
  }
  const PointerEvent e = MakeEvent(logical, hit_.get());
  // Read again because a begin handler may have disabled this system, which clears drag_.
  Send<IDragHandler>(drag_.get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::PointerUp(Vector2 logical) {
  Scene::HandlerScope hold(scene());
  // A release away from the last position is played as a move first, so a quick swipe with no
  // moves in between can become a drag instead of a tap.
  if (down_ && !(logical == last_)) PointerMove(logical);
  Up(logical, RaycastTop(logical));
}

void EventSystem::Scroll(Vector2 logical, float dy) {
  Scene::HandlerScope hold(scene());
  GameObject* hit = RaycastTop(logical);
  PointerEvent e = MakeEvent(logical, hit);
  e.scrollDelta = dy;
  Send<IScrollHandler>(FindHandler<IScrollHandler>(hit), [&](IScrollHandler& h) { h.OnScroll(e); });
}

bool EventSystem::SendPointerDown(GameObject* object) {
  Scene::HandlerScope hold(scene());
  if (!object) return false;
  Down(CentreOf(*object), object);
  return press_.get() != nullptr;
}

bool EventSystem::SendPointerUp(GameObject* object) {
  Scene::HandlerScope hold(scene());
  if (!object) return false;
  if (down_) {
    // Read before Up clears it; false when nothing took the press or a drag has since replaced it.
    const bool handled = press_.get() != nullptr;
    Up(CentreOf(*object), object);
    return handled;
  }
  const PointerEvent e = MakeEvent(CentreOf(*object), object);
  return Send<IPointerUpHandler>(FindHandler<IPointerUpHandler>(object),
                                 [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
}

bool EventSystem::SendClick(GameObject* object) {
  Scene::HandlerScope hold(scene());
  if (!object) return false;
  const PointerEvent e = MakeEvent(CentreOf(*object), object);
  return Send<IPointerClickHandler>(FindHandler<IPointerClickHandler>(object),
                                    [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
}

bool EventSystem::TapIfReachable(GameObject* object) {
  if (!object || !object->activeInHierarchy()) return false;
  const RectTransform* rect = RectTransform::Of(*object);
  if (!rect) return false;
  const Rect r = rect->worldRect();
  const Vector2 centre{r.x + r.w / 2, r.y + r.h / 2};
  const GameObject* hit = RaycastTop(centre);
  bool reaches = false;
  // A hit on the object or anything below it counts, such as a label on a button.
  for (const Transform* t = hit ? &hit->transform() : nullptr; t && !reaches; t = t->parent()) {
    reaches = &t->gameObject() == object;
  }
  // Refuses while a press is held, since PointerDown would end that press first.
  if (!reaches || down_) return false;
  PointerDown(centre);
  PointerUp(centre);
  return true;
}

}  // namespace engine
