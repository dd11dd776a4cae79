#include <gtest/gtest.h>

#include <cmath>

#include "Scripts/Gameplay/HealthBarScript.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using engine::GameObject;
using Gameplay::HealthBarScript;

namespace {

constexpr float kFrame = 1.0f / 60;

class HealthBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    GameObject* root = scene.CreateGameObject("HealthBar");
    bar = root->AddComponent<HealthBarScript>();
    bar->WhiteBar = &scene.CreateGameObject("White", &root->transform())->transform();
    bar->RedBar = &scene.CreateGameObject("Red", &root->transform())->transform();
  }
  float white() const { return bar->WhiteBar->localScale().x; }
  float red() const { return bar->RedBar->localScale().x; }
  // Steps whole frames until at least seconds of game time have passed.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) scene.Step(kFrame);
  }

  engine::Scene scene;
  HealthBarScript* bar = nullptr;
};

}  // namespace

TEST_F(HealthBarTest, HiddenBarShowsWithTheFirstValueBelowOneAndStays) {
  bar->gameObject().SetActive(false);
  bar->UpdateValue(1);
  EXPECT_FALSE(bar->gameObject().activeSelf());
  bar->UpdateValue(0.99f);
  EXPECT_TRUE(bar->gameObject().activeSelf());
  EXPECT_EQ(bar->RedBar->localScale(), engine::Vector3(0.99f, 1, 1));
  bar->UpdateValue(1);  // full heal
  EXPECT_TRUE(bar->gameObject().activeSelf());
  EXPECT_EQ(bar->currentValue(), 1);
}

TEST_F(HealthBarTest, RedJumpsWhiteFollowsLikeACriticallyDampedSpring) {
  bar->SmoothTime = 1;
  bar->UpdateValue(0.5f);
  EXPECT_EQ(red(), 0.5f);
  EXPECT_EQ(white(), 1);

  // From rest, a critically damped spring with omega = 2 / SmoothTime is at
  // target + (start - target) (1 + omega t) e^(-omega t).
  float previous = white();
  for (const float t : {0.25f, 0.5f, 1.0f, 2.0f}) {
    while (engine::Time::time() < t - 1e-4) {
      scene.Step(kFrame);
      EXPECT_LE(white(), previous);  // drains steadily, never back up
      EXPECT_GE(white(), 0.5f);      // and never past the red bar
      previous = white();
    }
    const double expected = 0.5 + 0.5 * (1 + 2 * t) * std::exp(-2 * t);
    EXPECT_NEAR(white(), expected, 0.005) << "at " << t << " s";
  }
  Run(8);
  EXPECT_NEAR(white(), 0.5f, 1e-4);
  EXPECT_EQ(bar->WhiteBar->localScale().y, 1);

  // A shorter smooth time catches up a heal sooner.
  bar->SmoothTime = 0.25f;
  bar->UpdateValue(0.9f);
  Run(0.5f);
  EXPECT_NEAR(white(), 0.9 - 0.4 * 5 * std::exp(-4.0), 0.005);
}

TEST_F(HealthBarTest, MissingRedBarIsReported) {
  bar->RedBar = nullptr;
  engine::Debug::Capture log;
  bar->UpdateValue(0.5f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "HealthBarScript on HealthBar has no RedBar"));
  scene.Step(kFrame);  // the frame update leaves the white bar alone
  EXPECT_EQ(white(), 1);
}
