#include <gtest/gtest.h>

#include <vector>

#include "Scripts/Utilities/MathUtilities.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Utilities::MathUtilities;

namespace {

engine::SpriteRenderer* AddSquare(engine::Scene& scene, GameObject* parent, Vector3 localPosition, Vector3 localScale,
                                  float rotation = 0) {
  GameObject* child = scene.CreateGameObject("Square", parent ? &parent->transform() : nullptr);
  child->transform().SetLocalPosition(localPosition);
  child->transform().SetLocalScale(localScale);
  child->transform().SetLocalRotation(rotation);
  return child->AddComponent<engine::SpriteRenderer>(engine::Sprite::White());
}

}  // namespace

TEST(MathUtilities, OutlineIsTheUnionOfTheActiveRenderersInCornerThenMidpointOrder) {
  engine::Scene scene;
  GameObject* unit = scene.CreateGameObject("Unit");
  unit->transform().SetPosition({10, 0, 0});
  // Mirrored root: the children land on the other side of the pivot.
  unit->transform().SetLocalScale({-1, 1, 1});
  AddSquare(scene, unit, {1, 1, 0}, {2, 2, 1});                 // world x 8..10, y 0..2
  AddSquare(scene, unit, {-1, 0.5f, 0}, {1, 1, 1})->SetEnabled(false);  // x 10.5..11.5: disabled still counts
  AddSquare(scene, unit, {0, -50, 0}, {1, 1, 1})->gameObject().SetActive(false);  // inactive: left out

  const std::vector<Vector2> expected = {{8, 0},  {11.5f, 0}, {8, 2},  {11.5f, 2},     {9.75f, 0},
                                         {8, 1},  {9.75f, 1}, {9.75f, 1}, {11.5f, 1}, {9.75f, 2}};
  EXPECT_EQ(MathUtilities::GetBoundsWorldPositions(unit), expected);
  EXPECT_EQ(MathUtilities::GetObjectSize(unit), Vector3(3.5f, 2, 0));
}

TEST(MathUtilities, RotatedAndPointLikeRenderers) {
  engine::Scene scene;
  // A unit square turned 90 degrees and stretched: its box is 1 wide, 3 high.
  engine::SpriteRenderer* turned = AddSquare(scene, nullptr, {0, 0, 0}, {3, 1, 1}, 90);
  const Vector3 size = MathUtilities::GetObjectSize(&turned->gameObject());
  EXPECT_NEAR(size.x, 1, 1e-5);
  EXPECT_NEAR(size.y, 3, 1e-5);

  // A renderer without a sprite is a box of no size at its position.
  GameObject* dot = scene.CreateGameObject("Dot");
  dot->transform().SetPosition({2, -3, 0});
  dot->AddComponent<engine::SpriteRenderer>();
  EXPECT_EQ(MathUtilities::GetBoundsWorldPositions(dot), std::vector<Vector2>(10, Vector2(2, -3)));
  EXPECT_EQ(MathUtilities::GetObjectSize(dot), Vector3::zero());
}

TEST(MathUtilities, MissingObjectOrRenderersGiveEmptyResultsWithTheirWarnings) {
  engine::Scene scene;
  GameObject* bare = scene.CreateGameObject("Bare");
  engine::Debug::Capture log;

  EXPECT_TRUE(MathUtilities::GetBoundsWorldPositions(nullptr).empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "enemyTarget is null!"));
  EXPECT_TRUE(MathUtilities::GetBoundsWorldPositions(bare).empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No Renderers found on this object or its children!"));

  log.Clear();
  EXPECT_EQ(MathUtilities::GetObjectSize(bare), Vector3::zero());
  EXPECT_TRUE(log.lines().empty());  // no renderers: silent
  EXPECT_EQ(MathUtilities::GetObjectSize(nullptr), Vector3::zero());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "enemyTarget is null!");
}

TEST(MathUtilities, PercentAndColourHelpers) {
  struct Case {
    float percent, whole, reduced;
  };
  for (const Case c : {Case{10, 200, 180}, Case{0, 7, 7}, Case{100, 50, 0}, Case{-50, 40, 60}, Case{25, -8, -6}}) {
    EXPECT_FLOAT_EQ(MathUtilities::getPercent(c.percent, c.whole), c.reduced) << c.percent << "% of " << c.whole;
  }
  EXPECT_FLOAT_EQ(MathUtilities::getColorPercentage(255), 1);
  EXPECT_FLOAT_EQ(MathUtilities::getColorPercentage(51), 0.2f);
  EXPECT_FLOAT_EQ(MathUtilities::getColorPercentage(0), 0);
}

TEST(MathUtilities, SmoothDampStepAndOvershootGuard) {
  // One step worked by hand: T = 1, dt = 0.1 -> omega 2, x 0.2, k = 1 / 1.22108.
  Vector3 velocity{};
  const Vector3 out = MathUtilities::SmoothDamp({1, 0, 0}, {0, 0, 0}, velocity, 1, 0.1f);
  EXPECT_NEAR(out.x, 1.2 / 1.22108, 1e-6);
  EXPECT_NEAR(velocity.x, -0.4 / 1.22108, 1e-6);
  EXPECT_EQ(out.y, 0);

  // A velocity that would carry past the target lands on it and stops.
  velocity = {-5, 0, 0};
  EXPECT_EQ(MathUtilities::SmoothDamp({0.1f, 1, 1}, {0, 1, 1}, velocity, 1, 0.1f), Vector3(0, 1, 1));
  EXPECT_EQ(velocity, Vector3::zero());

  // A smooth time of 0 is treated as a tiny one: practically there in one frame.
  velocity = {};
  EXPECT_NEAR(MathUtilities::SmoothDamp({1, 1, 1}, {0.25f, 1, 1}, velocity, 0, 1.0f / 60).x, 0.25f, 1e-4);
}
