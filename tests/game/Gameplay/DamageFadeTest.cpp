/*
 * Tests the white flash shown over a hit unit, by stepping a small scene and reading the alpha of
 * its overlay sprites. StartFading sets the overlays fully opaque at once; the following frames
 * then set alpha to 0.8 * (1 - elapsed / fadeDuration) until it reaches 0. The fixture gives the
 * component two overlays with an empty slot between them, so each test also shows that a null
 * entry is skipped. Elapsed time is game time, so the time scale affects the fade.
 */
#include <gtest/gtest.h>

#include "Scripts/Gameplay/DamageFadeToWhite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using engine::GameObject;
using engine::SpriteRenderer;
using Gameplay::DamageFadeToWhite;

namespace {

constexpr float kFrame = 1.0f / 60;

class DamageFadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    GameObject* root = scene.CreateGameObject("Flash");
    flash = root->AddComponent<DamageFadeToWhite>();
    for (SpriteRenderer*& overlay : overlays) {
      overlay = scene.CreateGameObject("Overlay", &root->transform())->AddComponent<SpriteRenderer>(
          engine::Sprite::White());
    }
    overlays[0]->color = {0.2f, 0.4f, 0.6f, 0};
    overlays[1]->color = {1, 1, 1, 0};
    // An empty slot between the two.
    flash->spriteRenderers = {overlays[0], nullptr, overlays[1]};
  }
  // Frames until game time reaches t.
  void RunTo(double t) {
    while (engine::Time::time() < t - 1e-6) scene.Step(kFrame);
  }

  engine::Scene scene;
  DamageFadeToWhite* flash = nullptr;
  SpriteRenderer* overlays[2] = {};
};

}  // namespace

TEST_F(DamageFadeTest, FlashIsOpaqueThenFadesLinearlyFromPointEightToNothing) {
  for (const float duration : {0.2f, 0.5f}) {
    flash->fadeDuration = duration;
    // The clock is not reset between the two durations, so times are measured from here.
    const double start = engine::Time::time();
    flash->StartFading();
    EXPECT_EQ(overlays[0]->color, engine::Color(0.2f, 0.4f, 0.6f, 1));  // colour kept, fully opaque
    EXPECT_EQ(overlays[1]->color.a, 1);

    scene.Step(kFrame);
    // For 0.2 s, one frame is a twelfth of the fade: 0.8 * 11 / 12 is about 0.733. The jump from 1
    // down to the 0.8 ramp happens in this first frame.
    EXPECT_NEAR(overlays[0]->color.a, 0.8 * (1 - kFrame / duration), 1e-4) << duration;
    RunTo(start + duration / 2);
    EXPECT_NEAR(overlays[1]->color.a, 0.4, 1e-4) << duration;
    EXPECT_TRUE(flash->fading());
    // One frame beyond the duration, so the frame that finishes the fade has surely run.
    RunTo(start + duration + kFrame);
    EXPECT_EQ(overlays[0]->color.a, 0) << duration;
    EXPECT_EQ(overlays[1]->color.a, 0) << duration;
    EXPECT_FALSE(flash->fading());
    EXPECT_EQ(overlays[0]->color.r, 0.2f);
  }
}

TEST_F(DamageFadeTest, StopRestartFrozenTimeAndDestroyedOverlays) {
  flash->StartFading();
  RunTo(0.1);
  flash->StopFading();
  const float held = overlays[0]->color.a;
  RunTo(0.5);
  EXPECT_EQ(overlays[0]->color.a, held);  // stopped where it stood

  // A new hit restarts at full strength; with game time standing still the flash waits.
  flash->StartFading();
  engine::Time::setTimeScale(0);
  for (int i = 0; i < 30; ++i) scene.Step(kFrame);
  // The frames still run and move alpha from 1 to the start of the ramp, but with no time elapsed
  // it stays at 0.8.
  EXPECT_FLOAT_EQ(overlays[0]->color.a, 0.8f);
  EXPECT_TRUE(flash->fading());
  engine::Time::setTimeScale(1);

  // An overlay destroyed meanwhile is an empty entry: skipped, the others fade on.
  scene.Destroy(&overlays[0]->gameObject());
  // Gives the scene a frame to carry out the destruction before the flash starts again.
  scene.Step(kFrame);
  flash->StartFading();
  scene.Step(kFrame);
  EXPECT_NEAR(overlays[1]->color.a, 0.8 * (1 - kFrame / 0.2), 1e-4);
}
