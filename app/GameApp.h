#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Renderer;
class Scene;
}  // namespace engine

namespace app {

// The running game, whichever runner drives it: the one scene, the hook that
// builds it (the demo scene, later the game's authored scene), one frame of
// game logic, and drawing the frame. The runners own the clock, the input and
// the output; GameApp owns what is the same in the window and headless.
class GameApp {
 public:
  using SceneBuilder = std::function<void(engine::Scene&)>;

  explicit GameApp(SceneBuilder builder);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  engine::Scene& scene() { return *scene_; }

  // Builds the scene inside one build scope, so every component wakes once
  // the whole scene exists (as a loaded scene does). Called once, before the first frame.
  void Build();

  // One frame of realSeconds: the scene's frame (the runner fed the input
  // before), then the per-frame platform work, then the end of the frame's presses.
  void Frame(float realSeconds);

  // Draws the frame into renderer: the world, then the UI above it. The
  // caller presents it (EndFrame), after a screenshot if it wants one.
  void Draw(engine::Renderer& renderer);

  // Draws the current frame into a 1080×1920 offscreen renderer and saves it
  // as PNG. keepOffscreen keeps that renderer for later shots (headless,
  // where it is the only renderer); otherwise it is made for this one shot.
  bool SaveScreenshot(const std::string& file);
  void SetKeepOffscreen(bool keep);

  // The frames run so far.
  std::uint64_t frames() const { return frames_; }

 private:
  SceneBuilder builder_;
  std::unique_ptr<engine::Scene> scene_;
  std::unique_ptr<engine::Renderer> offscreen_;
  bool keepOffscreen_ = false;
  std::uint64_t frames_ = 0;
};

}  // namespace app
