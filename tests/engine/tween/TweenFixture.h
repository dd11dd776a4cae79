#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

// A fresh scene and clock per test, stepped in 1/60 s frames.
class TweenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    scene = std::make_unique<engine::Scene>();
  }
  void TearDown() override {
    scene.reset();
    engine::Time::Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene->Step(1.0f / 60);
  }

  std::unique_ptr<engine::Scene> scene;
};
