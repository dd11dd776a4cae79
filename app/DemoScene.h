#pragma once

namespace engine {
class Scene;
}

namespace app {

// A small scene that shows each part of the engine working, until the game's
// own scene takes its place: a backdrop and sprites under the camera, idle
// animations, a title, a click counter, a status line, a button that starts
// tweens, a routine, a sound and an animation, and a scroll list.
// Objects the script and tests use: DemoButton, DemoCounter, DemoStatus,
// DemoKnight, DemoList.
class DemoScene {
 public:
  static void Build(engine::Scene& scene);
};

}  // namespace app
