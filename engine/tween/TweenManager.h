#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/tween/TweenHandle.h"

namespace engine {

class GameObject;
class Scene;
class TweenCore;

// Runs the tweens of one scene in the frame's tween phase. Made on first use
// and held by the scene's tween-phase hook, so it goes away with its scene.
// Tweens added while the tweens are being stepped begin on the next frame.
class TweenManager {
 public:
  static TweenManager& Of(Scene& scene);
  // The scene's manager if it has one yet.
  static TweenManager* Find(const Scene& scene);

  TweenHandle Add(std::shared_ptr<TweenCore> tween);
  // One frame: every tween advances by the frame's game or real time.
  void Step();

  // Returns how many tweens it ended.
  int Kill(const GameObject* owner, bool complete);
  int KillAll(bool complete);
  std::size_t ActiveCount() const;

 private:
  std::vector<std::shared_ptr<TweenCore>> tweens_;
};

}  // namespace engine
