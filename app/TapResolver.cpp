/*
 * Turns a name or path into one object and predicts, without sending input, whether a tap at its
 * centre would reach it. Resolve narrows in stages: matching objects, shown ones, a single one
 * with a rectangle on the canvas, then a raycast at its centre whose hit is compared with the
 * object asked for. The first stage that fails sets the status and returns, so fields that later
 * stages fill keep their defaults. Results hold plain pointers into the scene and own nothing.
 */
#include "app/TapResolver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "nlohmann/json.hpp"

namespace app {

namespace {

using engine::GameObject;

GameObject* ParentOf(const GameObject& o) {
  const engine::Transform* p = o.transform().parent();
  return p ? &p->gameObject() : nullptr;
}

// The result has at least one part, even for an empty path, so Matches may call back(). Empty
// parts are kept: "A//B" gives "A", "" and "B".
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}

// The object is named parts.back() and has ancestors named by the other parts, in that order upwards.
bool Matches(const GameObject& o, const std::vector<std::string>& parts) {
  if (o.name() != parts.back()) return false;
  const GameObject* at = &o;
  // The last part is already matched, so three parts visit indices 1 and 0, and a single name
  // skips the loop.
  for (size_t i = parts.size() - 1; i-- > 0;) {
    // Stepping up first keeps an object from counting as its own ancestor: "A/A" needs two
    // objects. Taking the nearest match leaves the most ancestors for the remaining parts.
    at = ParentOf(*at);
    while (at && at->name() != parts[i]) at = ParentOf(*at);
    if (!at) return false;
  }
  return true;
}

bool IsWithin(const GameObject* o, const GameObject& root) {
  for (; o; o = ParentOf(*o)) {
    if (o == &root) return true;
  }
  return false;
}

// The object a tap on o is delivered to: the nearest one, from o up, with an
// enabled press or click handler.
GameObject* TapHandler(GameObject* o) {
  for (; o; o = ParentOf(*o)) {
    for (engine::Component* c : o->GetComponents<engine::Component>()) {
      // A disabled handler is passed over, so the tap can still go to an ancestor.
      if (!c->enabled()) continue;
      if (dynamic_cast<engine::IPointerDownHandler*>(c) || dynamic_cast<engine::IPointerClickHandler*>(c)) return o;
    }
  }
  return nullptr;
}

std::string Quoted(const std::string& s) { return nlohmann::json(s).dump(); }

}  // namespace

std::vector<GameObject*> TapResolver::Find(const engine::Scene& scene, const std::string& path) {
  const std::vector<std::string> parts = SplitPath(path);
  std::vector<GameObject*> found;
  for (const auto& o : scene.objects()) {
    if (!o->destroyPending() && Matches(*o, parts)) found.push_back(o.get());
  }
  return found;
}

std::string TapResolver::PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const GameObject* p = ParentOf(object); p; p = ParentOf(*p)) path = p->name() + "/" + path;
  return path;
}

bool TapResolver::IsShown(const GameObject& object) {
  return object.activeInHierarchy() && engine::CanvasGroup::EffectiveAlpha(object) >= kShownAlpha;
}

TapResolution TapResolver::Resolve(const engine::Scene& scene, const engine::EventSystem& events,
                                   const std::string& path) {
  using Status = TapResolution::Status;
  TapResolution r;
  const std::vector<GameObject*> found = Find(scene, path);
  if (found.empty()) {
    r.status = Status::Missing;
    return r;
  }
  std::vector<GameObject*> shown;
  for (GameObject* o : found) {
    // Hidden duplicates don't count: three matches with one shown resolve to that one.
    if (IsShown(*o)) shown.push_back(o);
  }
  if (shown.empty()) {
    r.status = Status::NotShown;
    return r;
  }
  if (shown.size() > 1) {
    r.status = Status::Ambiguous;
    for (GameObject* o : shown) r.candidates.push_back(PathOf(*o));
    return r;
  }
  r.object = shown.front();
  const engine::RectTransform* rect = engine::RectTransform::Of(*r.object);
  if (!rect) {
    r.status = Status::NoRectangle;
    return r;
  }
  const engine::Rect box = rect->worldRect();
  r.point = {box.x + box.w * 0.5f, box.y + box.h * 0.5f};
  // The edges count as on screen: x = 1080 passes.
  if (r.point.x < 0 || r.point.y < 0 || r.point.x > kCanvasWidth || r.point.y > kCanvasHeight) {
    r.status = Status::OffScreen;
    return r;
  }
  GameObject* hit = events.RaycastTop(r.point);
  // When the ray hits nothing, both hit and handler are null. The null test on handler below
  // matters, since two objects without handlers would otherwise compare equal.
  GameObject* handler = TapHandler(hit);
  // A tap on a label inside a button presses the button: the same handler takes it.
  const bool reaches = hit && (IsWithin(hit, *r.object) || (handler && handler == TapHandler(r.object)));
  if (!reaches) {
    r.status = Status::Blocked;
    r.onTop = hit;
    return r;
  }
  // The controls checked are those on the object that takes the tap, which may be an ancestor of
  // the one asked for. Without a handler this check is skipped and the status is Ok.
  if (handler) {
    for (const engine::Selectable* s : handler->GetComponents<engine::Selectable>()) {
      if (!s->IsInteractable()) {
        r.status = Status::NotInteractable;
        return r;
      }
    }
  }
  r.status = Status::Ok;
  return r;
}

std::string TapResolution::Problem() const {
  switch (status) {
    case Status::Ok:
      return "takes the tap";
    case Status::Missing:
      return "is not in the scene";
    case Status::NotShown:
      return "is not shown";
    case Status::Ambiguous: {
      std::string list;
      for (const std::string& c : candidates) list += (list.empty() ? "" : ", ") + Quoted(c);
      return "is ambiguous, " + std::to_string(candidates.size()) + " are shown (" + list +
             "); name one by a path such as \"Parent/Name\"";
    }
    case Status::NoRectangle:
      return "has no rectangle on the screen";
    case Status::OffScreen:
      return "lies off the screen";
    case Status::Blocked:
      return onTop ? Quoted(TapResolver::PathOf(*onTop)) + " is on top" : "nothing takes a tap at its centre";
    case Status::NotInteractable:
      return "is not interactable";
  }
  // Reached only if status holds none of the listed values.
  return "cannot be tapped";
}

}  // namespace app
