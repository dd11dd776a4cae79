/*
 * Gives UI tests a ready scene with a canvas and an event system, plus helpers to add boxes, step
 * time and compare rects. A test builds objects under root(), sends input through events and calls
 * Frame() when something must advance with time.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"

// A scene with one canvas and an event system; boxes are raycastable images.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    // The clock is static and outlives a test, so it is reset before the scene gets its first
    // object.
    engine::Time::Reset();
    canvas = engine::UIFactory::CreateCanvas(scene, "Canvas");
    events = scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
  }

  engine::GameObject* Box(engine::GameObject* parent, const std::string& name, engine::Rect rect) {
    return &engine::UIFactory::CreatePanel(parent, name, rect, engine::Color::white())->gameObject();
  }
  engine::GameObject* root() { return &canvas->gameObject(); }
  // A fixed step keeps timed results the same however fast the machine runs.
  void Frame() { scene.Step(1.0f / 60); }

  engine::Scene scene;
  engine::Canvas* canvas;
  engine::EventSystem* events;
};

inline void ExpectRect(const engine::Rect& actual, const engine::Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.w, expected.w, 1e-3f);
  EXPECT_NEAR(actual.h, expected.h, 1e-3f);
}
