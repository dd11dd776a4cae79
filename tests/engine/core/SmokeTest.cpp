/*
 * Steps a scene twice with one counting component attached and expects exactly one Update call for
 * each step taken.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {
struct Counter : engine::Component {
  int updates = 0;
  void Update() override { ++updates; }
};
}  // namespace

TEST(SceneSmoke, UpdatesRunEachFrame) {
  engine::Time::Reset();
  engine::Scene scene;
  auto* c = scene.CreateGameObject("a")->AddComponent<Counter>();
  scene.Step(1.0f / 60);
  scene.Step(1.0f / 60);
  EXPECT_EQ(c->updates, 2);
}
