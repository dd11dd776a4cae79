/*
 * Checks that listed objects are placed at their offsets from the view's left and right edges,
 * relative to the camera's x.
 */
#include <gtest/gtest.h>

#include "Scripts/MainMenuUI/ObjectHorizontalPositionerIn_2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

TEST(ObjectHorizontalPositioner, PinsObjectsToTheViewsEdges) {
  engine::Time::Reset();
  engine::Scene scene;
  engine::GameObject* left = scene.CreateGameObject("Left");
  engine::GameObject* right = scene.CreateGameObject("Right");
  // Starting values other than zero for y and z would reveal a reset of those axes.
  left->transform().SetPosition({0, 3, 1});
  right->transform().SetPosition({0, -2, 0});
  auto* positioner = scene.CreateGameObject("Positioner")->AddComponent<MainMenuUI::ObjectHorizontalPositionerIn_2D>();
  positioner->leftObjects = {{left, 0.5f}};
  positioner->rightObjects = {{right, -0.25f}};

  struct Case {
    // Offsets are added with their sign on both sides: with the camera at 0, left is -5.625 + 0.5
    // = -5.125 and right is 5.625 - 0.25 = 5.375.
    float cameraX, left, right;
  };
  // A 1080 × 1920 screen at orthographic size 10: half the view is 5.625 wide.
  for (const Case c : {Case{0, -5.125f, 5.375f}, Case{2, -3.125f, 7.375f}}) {
    SCOPED_TRACE(c.cameraX);
    // The second case reuses the moved objects, so a shift added to their old x would fail.
    positioner->PositionObjects(10, 1080, 1920, c.cameraX);
    EXPECT_FLOAT_EQ(left->transform().position().x, c.left);
    EXPECT_FLOAT_EQ(right->transform().position().x, c.right);
    // Only x moves.
    EXPECT_FLOAT_EQ(left->transform().position().y, 3);
    EXPECT_FLOAT_EQ(left->transform().position().z, 1);
    EXPECT_FLOAT_EQ(right->transform().position().y, -2);
  }
}

}  // namespace
