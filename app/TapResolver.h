#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class EventSystem;
class GameObject;
class Scene;
}  // namespace engine

namespace app {

// What a finger aimed at a named object would do: the automation script asks
// this before every tap, so a tap lands only where the player could tap.
struct TapResolution {
  enum class Status {
    Ok,               // the object is shown and the tap at its centre reaches it
    Missing,          // no live object of that name (or path)
    NotShown,         // only inactive or faded-out ones
    Ambiguous,        // more than one is shown: a path of names tells them apart
    NoRectangle,      // not a UI object, so it has no place on the screen
    OffScreen,        // its centre lies outside the canvas
    Blocked,          // something else takes a tap at its centre (onTop, or nothing)
    NotInteractable,  // the tap reaches it, but its control refuses input
  };

  Status status = Status::Missing;
  engine::GameObject* object = nullptr;  // the object asked for, once it is unique
  engine::GameObject* onTop = nullptr;   // what a tap at its centre hits instead
  engine::Vector2 point{};               // the centre of its rectangle, logical pixels
  std::vector<std::string> candidates;   // the paths of the shown ones, when ambiguous

  bool ok() const { return status == Status::Ok; }
  // Why a tap cannot be made, for a message after the name: "is not shown",
  // "\"Canvas/Blocker\" is on top", ...
  std::string Problem() const;
};

// Finds objects by name or by a path of names: "warrior_2_common/UpgradeButton"
// is an UpgradeButton below an object named warrior_2_common (at any depth), so
// a name that repeats can be told apart by any of its ancestors.
class TapResolver {
 public:
  // The canvas the event system works in, in logical pixels.
  static constexpr float kCanvasWidth = 1080, kCanvasHeight = 1920;
  // A screen fading in is not shown until its fade has ended: an eased fade
  // is nearly opaque well before its end, and the screen's work (a battle's
  // start) runs only when it ends.
  static constexpr float kShownAlpha = 0.9999f;

  // Live objects matching the path, in creation order, inactive ones included.
  static std::vector<engine::GameObject*> Find(const engine::Scene& scene, const std::string& path);
  // The object's names from its root down, joined by "/".
  static std::string PathOf(const engine::GameObject& object);
  // Whether a tap at the centre of the object named by path would reach it.
  static TapResolution Resolve(const engine::Scene& scene, const engine::EventSystem& events,
                               const std::string& path);
  // Shown: active in the hierarchy and not faded out by a transparency group.
  static bool IsShown(const engine::GameObject& object);
};

}  // namespace app
