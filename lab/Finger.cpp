/*
 * Turns an object's path into a press at a screen point and a later lift at that same point. Tap
 * and CanTap consult the same resolver; a press goes to the input state first and then to the
 * event system.
 */
#include "lab/Finger.h"

#include "app/TapResolver.h"
#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"

namespace lab {

bool Finger::CanTap(const std::string& path) const {
  const engine::EventSystem* events = engine::EventSystem::current();
  return events && app::TapResolver::Resolve(scene_, *events, path).ok();
}

bool Finger::Tap(const std::string& path) {
  if (down_) return false;
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return false;
  const app::TapResolution r = app::TapResolver::Resolve(scene_, *events, path);
  if (!r.ok()) return false;
  // The point is kept so that Release lifts exactly here, without resolving the path again.
  x_ = r.point.x;
  y_ = r.point.y;
  engine::Input::SetPointer(r.point, true);
  events->PointerDown(r.point);
  down_ = true;
  ++taps_;
  return true;
}

bool Finger::Tap(const engine::GameObject& object) { return Tap(app::TapResolver::PathOf(object)); }

void Finger::Release() {
  if (!down_) return;
  down_ = false;
  const engine::Vector2 p{x_, y_};
  engine::Input::SetPointer(p, false);
  if (engine::EventSystem* events = engine::EventSystem::current()) events->PointerUp(p);
}

}  // namespace lab
