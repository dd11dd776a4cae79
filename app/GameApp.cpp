/*
 * Holds the scene and takes it through building, stepping and drawing, while the caller decides
 * when each happens. Drawing works on whatever renderer it is given, so the window and a
 * screenshot share one path.
 */
#include "app/GameApp.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/StoredSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/CanvasRenderer.h"

namespace app {

GameApp::GameApp(SceneBuilder builder)
    : builder_(std::move(builder)), scene_(std::make_unique<engine::Scene>()) {}

GameApp::~GameApp() {
  // The scene goes first: its components may still hold sprites and sounds.
  scene_.reset();
  // Left to themselves, the members would go in reverse order of declaration, this renderer before
  // the scene.
  offscreen_.reset();
}

void GameApp::Build() {
  if (!builder_) return;
  scene_->BeginBuild();
  builder_(*scene_);
  scene_->EndBuild();
}

void GameApp::Frame(float realSeconds) {
  scene_->Step(realSeconds);
  // Writes a lock held back go out as soon as it is free, never waiting for it.
  engine::StoredSettings::instance().Pump();
  engine::AudioSystem::Update();
  engine::Haptics::Update();
  // Comes after the scene's step, which still has to see this frame's presses.
  engine::Input::EndFrame();
  ++frames_;
}

void GameApp::Draw(engine::Renderer& renderer) {
  renderer.BeginFrame(engine::Color::black());
  engine::WorldRenderer::Draw(*scene_, renderer);
  engine::CanvasRenderer::Draw(*scene_, renderer);
}

void GameApp::SetKeepOffscreen(bool keep) {
  keepOffscreen_ = keep;
  // A renderer that is already kept is reused, so repeated calls are harmless.
  if (keep && !offscreen_) offscreen_ = engine::Renderer::Offscreen();
  if (!keep) offscreen_.reset();
}

bool GameApp::SaveScreenshot(const std::string& file) {
  // Owns a renderer made for this shot alone and frees it on return; target only borrows.
  std::unique_ptr<engine::Renderer> once;
  engine::Renderer* target = offscreen_.get();
  if (!target) {
    once = engine::Renderer::Offscreen();
    target = once.get();
  }
  if (!target) return false;
  Draw(*target);
  const bool saved = target->SaveScreenshot(file);
  // The picture is saved before the frame ends, and the frame is ended even when saving failed, so
  // a kept renderer can begin the next one.
  target->EndFrame();
  if (!saved) engine::Debug::LogError("Could not save the screenshot " + file);
  return saved;
}

}  // namespace app
