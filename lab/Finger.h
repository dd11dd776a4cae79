#pragma once

#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace lab {

// The bots' finger: a tap lands where the object shows, through the event
// system, and only when the object would take it there (nothing on top, its
// control interactable), exactly as a player's tap would. A tap holds the
// finger down for one logic step; Release() lifts it after that step.
class Finger {
 public:
  explicit Finger(engine::Scene& scene) : scene_(scene) {}

  // Taps the object named by path (a name or a path of names) when a tap
  // would reach it; false (and nothing pressed) otherwise or while the finger
  // is still down from the last tap.
  bool Tap(const std::string& path);
  // The same for an object in hand (its path is worked out).
  bool Tap(const engine::GameObject& object);
  // Whether a tap on path would reach it now.
  bool CanTap(const std::string& path) const;
  // Called after every logic step: lifts a finger that went down before it.
  void Release();
  bool down() const { return down_; }
  int taps() const { return taps_; }

 private:
  engine::Scene& scene_;
  bool down_ = false;
  float x_ = 0, y_ = 0;
  int taps_ = 0;
};

}  // namespace lab
