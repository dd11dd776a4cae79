/*
 * Checks the colour, greyscale, animator and button helpers through what they leave behind on real
 * engine objects. The colour tests compare return values and captured log lines and need no scene.
 * The others share a fixture that resets the global clock and builds a new scene, then step it in
 * fixed frames so that timed effects can be read at known moments.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Scripts/Utilities/Helper.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::Debug;
using engine::GameObject;
using Utilities::Helper;

namespace {

class HelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is static and outlives a scene, so time left by one test would otherwise carry
    // into the next.
    engine::Time::Reset();
    scene = std::make_unique<engine::Scene>();
  }
  void Advance(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame: 0.4 s gives 24 frames and 0.2 s
    // gives 12. A plain cast would lose a frame when the product lands just under a whole number.
    const int frames = static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 0; i < frames; ++i) scene->Step(1.0f / 60);
  }
  std::unique_ptr<engine::Scene> scene;
};

constexpr float B(int byte) { return static_cast<float>(byte) / 255.0f; }

TEST(HelperColor, ParsesHexFormsAndCommonNames) {
  struct Case {
    const char* text;
    Color expected;
  };
  // Short forms double each digit, so "#F80" reads as FF, 88, 00, and text without alpha digits is
  // opaque. "Cyan" shows that case is ignored in names. Note that "green" is half-bright (0x80)
  // while "lime" is full green.
  const std::vector<Case> cases = {
      {"#FF0000", {1, 0, 0, 1}},
      {"#00d2ff", {0, B(0xD2), 1, 1}},
      {"#FCFF0080", {B(0xFC), 1, 0, B(0x80)}},
      {"#F80", {1, B(0x88), 0, 1}},
      {"#F808", {1, B(0x88), 0, B(0x88)}},
      {"red", {1, 0, 0, 1}},
      {"Cyan", {0, 1, 1, 1}},
      {"aqua", {0, 1, 1, 1}},
      {"blue", {0, 0, 1, 1}},
      {"darkblue", {0, 0, B(0x8B), 1}},
      {"lightblue", {B(0xAD), B(0xD8), B(0xE6), 1}},
      {"purple", {B(0x80), 0, B(0x80), 1}},
      {"yellow", {1, 1, 0, 1}},
      {"lime", {0, 1, 0, 1}},
      {"fuchsia", {1, 0, 1, 1}},
      {"magenta", {1, 0, 1, 1}},
      {"white", {1, 1, 1, 1}},
      {"silver", {B(0xC0), B(0xC0), B(0xC0), 1}},
      {"grey", {B(0x80), B(0x80), B(0x80), 1}},
      {"gray", {B(0x80), B(0x80), B(0x80), 1}},
      {"black", {0, 0, 0, 1}},
      {"orange", {1, B(0xA5), 0, 1}},
      {"brown", {B(0xA5), B(0x2A), B(0x2A), 1}},
      {"maroon", {B(0x80), 0, 0, 1}},
      {"green", {0, B(0x80), 0, 1}},
      {"olive", {B(0x80), B(0x80), 0, 1}},
      {"navy", {0, 0, B(0x80), 1}},
      {"teal", {0, B(0x80), B(0x80), 1}},
  };
  Debug::Capture log;
  for (const Case& c : cases) EXPECT_EQ(Helper::ToColor(c.text), c.expected) << c.text;
  // One capture spans the whole table, so a warning from a single readable text fails here.
  EXPECT_TRUE(log.lines().empty());
}

TEST(HelperColor, UnreadableTextWarnsAndGivesOpaqueWhite) {
  // Covers a missing "#", digit counts of 5, 7 and 10, a non-hex digit, a known name with a tail,
  // and a leading space, which is not trimmed.
  for (const char* text : {"", "#", "FF0000", "#12345", "#FF00000", "#GG0000", "#FF0000FF00", "reddish", " red"}) {
    Debug::Capture log;
    EXPECT_EQ(Helper::ToColor(text), Color::white()) << text;
    ASSERT_EQ(log.lines().size(), 1u) << text;
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.lines()[0].text, std::string("Invalid HEX color string: ") + text);
  }
}

TEST_F(HelperTest, GrayscaleReachesInactiveChildrenOnlyWhenAsked) {
  GameObject* root = scene->CreateGameObject("Card");
  auto* frame = root->AddComponent<engine::Image>();
  GameObject* child = scene->CreateGameObject("Icon", &root->transform());
  // The label below keeps its own active flag but becomes inactive through this parent, so a call
  // that skips inactive objects must miss both.
  child->SetActive(false);
  auto* icon = child->AddComponent<engine::Image>();
  GameObject* grandchild = scene->CreateGameObject("Label", &child->transform());
  auto* label = grandchild->AddComponent<engine::Text>();
  auto grey = [&] { return std::vector<bool>{frame->greyscale, icon->greyscale, label->greyscale}; };

  Helper::SetGrayscale(root, true, false);
  EXPECT_EQ(grey(), (std::vector<bool>{true, false, false}));
  Helper::SetGrayscale(root, true, true);
  EXPECT_EQ(grey(), (std::vector<bool>{true, true, true}));
  // Given a component instead of an object, the helper changes that one graphic; the label beneath
  // it stays grey.
  Helper::SetGrayscale(icon, false);
  EXPECT_EQ(grey(), (std::vector<bool>{true, false, true}));
  Helper::SetGrayscale(root, false, true);
  EXPECT_EQ(grey(), (std::vector<bool>{false, false, false}));
}

TEST_F(HelperTest, CallAfterCurrentAnimationWaitsTheStateLengthInRealTime) {
  GameObject* go = scene->CreateGameObject("Chest");
  auto* animator = go->AddComponent<engine::Animator>();
  animator->AddState("Idle", 2.0f, true);
  animator->AddState("Open", 0.5f);
  animator->Play("Open");
  engine::Time::setTimeScale(0.25f);  // a slow game does not stretch the wait

  int calls = 0;
  // The state lasts 0.5 s, so nothing may happen by 0.4 s and the call must have come by 0.6 s. At
  // quarter speed a wait in game time would take 2 s and miss that window.
  Helper::CallAfterCurrentAnimation(animator, [&calls] { ++calls; });
  // Counted after the first call, so its pending wait is included and an empty callback must add
  // nothing.
  const std::size_t tweens = engine::Tween::ActiveCount();
  Helper::CallAfterCurrentAnimation(animator, {});
  EXPECT_EQ(engine::Tween::ActiveCount(), tweens);

  Advance(0.4f);
  EXPECT_EQ(calls, 0);
  Advance(0.2f);
  EXPECT_EQ(calls, 1);
  Advance(2);
  EXPECT_EQ(calls, 1);
  engine::Time::setTimeScale(1);
}

TEST_F(HelperTest, ResetAnimatorRewindsTheCurrentStateAndLeavesItStill) {
  for (bool startActive : {true, false}) {
    GameObject* go = scene->CreateGameObject("Popup");
    auto* animator = go->AddComponent<engine::Animator>();
    animator->AddState("Idle", 1.0f, true);
    animator->AddState("Show", 1.0f);
    // The inactive round depends on this: "Show" has to survive SetActive(false) for the check on
    // the current state to hold.
    animator->keepStateOnDisable = true;
    animator->Play("Show");
    Advance(0.5f);
    // Proves the state had really advanced, so the zero read later comes from the reset.
    ASSERT_GT(animator->stateTime(), 0.4f);
    go->SetActive(startActive);

    Helper::ResetAnimator(animator);
    EXPECT_EQ(go->activeSelf(), startActive);
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(animator->currentState(), "Show");
    EXPECT_EQ(animator->stateTime(), 0.0f);
    // Activating the object must not set the animator going again. It is still disabled, so
    // another half second leaves the state time at 0.
    go->SetActive(true);
    Advance(0.5f);
    EXPECT_EQ(animator->stateTime(), 0.0f) << startActive;
  }
}

TEST_F(HelperTest, ButtonListenersAreReplaced) {
  auto* button = scene->CreateGameObject("Button")->AddComponent<engine::Button>();
  std::vector<std::string> calls;
  button->onClick += [&calls] { calls.push_back("old 1"); };
  // Two old listeners, so that removing just one of them would still show up in the recorded
  // calls.
  button->onClick += [&calls] { calls.push_back("old 2"); };

  Helper::RemoveAllAndAddListener(button, [&calls] { calls.push_back("new"); });
  ASSERT_TRUE(button->Click());
  EXPECT_EQ(calls, std::vector<std::string>{"new"});

  Helper::RemoveAllClickListeners(button);
  EXPECT_FALSE(button->onClick.HasSubscribers());
}

}  // namespace
