/*
 * Runs tweens on transforms frame by frame and checks where they land, the path of a jump and what
 * killing by object stops. Frames advances the clock at 60 frames per second, so frame counts in
 * the tests correspond to tween durations.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TweenFixture.h"
#include "engine/tween/Tween.h"

using engine::Ease;
using engine::Tween;
using engine::Vector3;

namespace {

using TransformTweenTest = TweenFixture;

TEST_F(TransformTweenTest, MovesScaleAndRotationLandOnTheirEnds) {
  engine::GameObject* parent = scene->CreateGameObject("parent");
  parent->transform().SetPosition({10, 0, 0});
  engine::GameObject* world = scene->CreateGameObject("world", &parent->transform());
  engine::GameObject* local = scene->CreateGameObject("local", &parent->transform());
  engine::GameObject* sized = scene->CreateGameObject("sized");

  // The parent stands at x 10, so this world target means local x -9, while the local move below
  // ends at world x 11.
  Tween::Move(&world->transform(), {1, 2, 0}, 0.5f);
  Tween::MoveLocal(&local->transform(), {1, 2, 0}, 0.5f);
  Tween::Scale(&sized->transform(), {2, 3, 1}, 0.5f);
  Tween::Rotate(&local->transform(), 90, 0.5f);
  // Exactly the 0.5 s that the tweens last.
  Frames(30);

  EXPECT_EQ(world->transform().position(), Vector3(1, 2, 0));
  EXPECT_EQ(local->transform().localPosition(), Vector3(1, 2, 0));
  EXPECT_EQ(sized->transform().localScale(), Vector3(2, 3, 1));
  EXPECT_FLOAT_EQ(local->transform().rotation(), 90);
}

TEST_F(TransformTweenTest, JumpHopsAboveTheLineAndLandsOnTheEnd) {
  struct Case {
    int jumps;
    float power;
  };
  for (const Case& k : {Case{1, 2.0f}, Case{2, 1.5f}}) {
    SCOPED_TRACE(k.jumps);
    engine::GameObject* coin = scene->CreateGameObject("coin");
    coin->transform().SetPosition({0, 1, 0});
    // Linear easing ties x to time: frame 15 of 60 is at x 1.
    Tween::Jump(&coin->transform(), {4, 1, 0}, k.power, k.jumps, 1.0f).SetEase(Ease::Linear);
    float peak = -1;
    int landings = 0;  // frames where the coin touches the line between hops
    for (int frame = 1; frame <= 60; ++frame) {
      Frames(1);
      const Vector3 p = coin->transform().position();
      EXPECT_NEAR(p.x, 4.0f * frame / 60, 1e-3f);
      EXPECT_GE(p.y, 1 - 1e-4f);
      peak = std::max(peak, p.y);
      // Two jumps take 30 frames each, so the coin touches down at frame 30. The final landing at
      // frame 60 is left out, hence jumps - 1.
      if (frame < 60 && p.y < 1 + 1e-3f) ++landings;
    }
    EXPECT_NEAR(peak, 1 + k.power, 1e-3f);
    EXPECT_EQ(landings, k.jumps - 1);
    EXPECT_EQ(coin->transform().position(), Vector3(4, 1, 0));
  }
}

TEST_F(TransformTweenTest, TransformTweensBelongToTheTransformsObject) {
  engine::GameObject* box = scene->CreateGameObject("box");
  int completes = 0;
  Tween::Move(&box->transform(), {3, 0, 0}, 1.0f).OnComplete([&] { ++completes; });
  Tween::Jump(&box->transform(), {3, 0, 0}, 1, 1, 1.0f).OnComplete([&] { ++completes; });
  Frames(10);
  // Neither tween was given an owner, yet both are found through the transform's object. Killing
  // them does not call OnComplete.
  EXPECT_EQ(Tween::Kill(box), 2);
  scene->Destroy(box);
  Tween::Move(&scene->CreateGameObject("next")->transform(), {1, 0, 0}, 0.1f);
  Frames(60);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(Tween::ActiveCount(), 0u);
}

}  // namespace
