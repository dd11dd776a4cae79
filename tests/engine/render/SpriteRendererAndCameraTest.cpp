/*
 * Checks where sprites land in world space and how a camera maps that space to the 1080 × 1920
 * canvas and back. The fixture resets the clock and gives each test its own scene and a knight
 * sprite. The bounds tests attach that sprite to scene objects and compare the resulting rectangle
 * or corners, while the camera tests add cameras to the same scene and rely on the order in which
 * they are added.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

class WorldSpaceTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  Scene scene;
  // 1 × 1.2 world units, pivot in the middle.
  SpritePtr knight = Sprite::Load("Sprites/Demo/knight");
};

// One pose of a child under a scaled parent. The expected rectangle is in world units, with x and
// y at its lowest corner: a 1 × 1.2 sprite at (2, 3) starts at (1.5, 2.4).
struct BoundsCase {
  const char* what;
  Vector3 parentScale;
  Vector3 position, scale;
  float rotation;
  Rect expected;
};

TEST_F(WorldSpaceTest, BoundsFollowWorldScaleMirrorAndRotation) {
  ASSERT_NE(knight, nullptr);
  // In the parent scale case, local x 1 becomes world x 2, the width is 1 × 0.5 × 2 = 1 and the
  // height 1.2 × 2 = 2.4, hence a left edge at 1.5. The quarter turn swaps width and height.
  const BoundsCase cases[] = {
      {"plain", {1, 1, 1}, {2, 3, 0}, {1, 1, 1}, 0, {1.5f, 2.4f, 1, 1.2f}},
      {"scaled", {1, 1, 1}, {0, 0, 0}, {2, 3, 1}, 0, {-1, -1.8f, 2, 3.6f}},
      {"mirrored", {1, 1, 1}, {2, 3, 0}, {-1, 1, 1}, 0, {1.5f, 2.4f, 1, 1.2f}},
      {"parent scale", {2, 2, 1}, {1, 0, 0}, {0.5f, 1, 1}, 0, {1.5f, -1.2f, 1, 2.4f}},
      {"quarter turn", {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, 90, {-0.6f, -0.5f, 1.2f, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* parent = scene.CreateGameObject("parent");
    parent->transform().SetLocalScale(c.parentScale);
    GameObject* unit = scene.CreateGameObject("unit", &parent->transform());
    unit->transform().SetLocalPosition(c.position);
    unit->transform().SetLocalScale(c.scale);
    unit->transform().SetLocalRotation(c.rotation);
    auto* sr = unit->AddComponent<SpriteRenderer>(knight);
    const Rect b = sr->bounds();
    EXPECT_NEAR(b.x, c.expected.x, 1e-4);
    EXPECT_NEAR(b.y, c.expected.y, 1e-4);
    EXPECT_NEAR(b.w, c.expected.w, 1e-4);
    EXPECT_NEAR(b.h, c.expected.h, 1e-4);
  }
}

TEST_F(WorldSpaceTest, MirroringSwapsTheCornersAndNoSpriteIsAPoint) {
  GameObject* unit = scene.CreateGameObject("unit");
  unit->transform().SetPosition({4, 5, 0});
  auto* sr = unit->AddComponent<SpriteRenderer>(knight);
  unit->transform().SetLocalScale({-1, 1, 1});
  Vector3 c[4];
  ASSERT_TRUE(sr->WorldCorners(c));
  EXPECT_FLOAT_EQ(c[0].x, 4.5f);  // the picture's left edge is now on the right
  EXPECT_FLOAT_EQ(c[1].x, 3.5f);
  sr->sprite = nullptr;
  EXPECT_FALSE(sr->WorldCorners(c));
  // Without a sprite the bounds shrink to an empty rectangle at the object's position.
  EXPECT_EQ(sr->bounds(), (Rect{4, 5, 0, 0}));
}

TEST_F(WorldSpaceTest, CameraSeesElevenAndAQuarterByTwentyUnits) {
  // Nothing is configured here, so these are the defaults: 1920 px over 20 units is 96 px per
  // unit, and 1080 / 96 is 11.25 units.
  auto* camera = scene.CreateGameObject("Main Camera")->AddComponent<Camera>();
  EXPECT_FLOAT_EQ(camera->viewSize().x, 11.25f);
  EXPECT_FLOAT_EQ(camera->viewSize().y, 20.0f);
  EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 96.0f);
  const Vector2 centre = camera->WorldToScreen({0, 0, 0});
  EXPECT_FLOAT_EQ(centre.x, 540);
  EXPECT_FLOAT_EQ(centre.y, 960);
  const Vector2 topRight = camera->WorldToScreen({5.625f, 10, 0});  // y up in the world, down on screen
  EXPECT_NEAR(topRight.x, 1080, 1e-3);
  EXPECT_NEAR(topRight.y, 0, 1e-3);

  camera->transform().SetPosition({1.5f, -2, -10});
  // This is half the view's height: the view becomes 10 units high and 5.625 wide, so its left
  // edge lies 2.8125 left of the camera.
  camera->orthographicSize = 5;
  EXPECT_EQ(camera->WorldToScreen({1.5f, -2, 0}), (Vector2{540, 960}));
  EXPECT_NEAR(camera->viewRect().x, 1.5f - 2.8125f, 1e-5);
  // The points reach well beyond the view, so neither conversion may clamp to the screen.
  for (int i = 0; i < 20; ++i) {
    const Vector3 p{Random::Range(-20.0f, 20.0f), Random::Range(-20.0f, 20.0f), 0};
    const Vector3 back = camera->ScreenToWorld(camera->WorldToScreen(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
  }
}

TEST_F(WorldSpaceTest, MainCameraIsTheFirstActiveEnabledOne) {
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* first = scene.CreateGameObject("first");
  auto* a = first->AddComponent<Camera>();
  auto* b = scene.CreateGameObject("second")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), a);
  // Deactivating the object and disabling the component each take a camera out of the choice.
  first->SetActive(false);
  EXPECT_EQ(Camera::main(), b);
  b->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  first->SetActive(true);
  EXPECT_EQ(Camera::main(scene), a);
  Scene other;  // a camera of another scene is never the main one here
  EXPECT_EQ(Camera::main(other), nullptr);
}

}  // namespace
