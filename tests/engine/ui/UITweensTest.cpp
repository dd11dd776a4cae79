/*
 * Checks that UI tweens arrive at their exact end values, stop when their target is destroyed and
 * reject a null target. Tweens are started through UITweens and advance as the fixture steps the
 * scene frame by frame.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Debug.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UITweens.h"

using engine::UIFactory;

namespace {

class UITweensTest : public UiFixture {
 protected:
  // Adding 0.5 rounds to the nearest whole frame, so a float product just under 18 for 0.3 s still
  // gives 18 frames.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Frame();
  }
};

TEST_F(UITweensTest, FadeFillAndScrollReachTheirEnds) {
  auto* group = root()->AddComponent<engine::CanvasGroup>();
  engine::Image* bar = UIFactory::CreatePanel(root(), "Bar", {0, 0, 400, 40}, engine::Color::white());
  bar->type = engine::Image::Type::Filled;
  bar->fillAmount = 0;
  engine::ScrollView* view = UIFactory::CreateScrollView(root(), "List", {0, 200, 600, 400});
  view->content()->SetSizeDelta({0, 1000});
  // Starting at the bottom gives the scroll tween the full distance to cover on its way to 1.
  view->SetVerticalNormalizedPosition(0);

  bool faded = false;
  engine::UITweens::Fade(group, 0, 0.5f).SetEase(engine::Ease::Linear).OnComplete([&] { faded = true; });
  engine::UITweens::FillTo(bar, 0.75f, 0.5f).SetEase(engine::Ease::Linear);
  engine::UITweens::ScrollTo(view, 1, 0.25f);
  engine::UITweens::MoveTo(bar->rectTransform(), {500, 700}, 0.5f);
  Run(0.25f);
  // Linear easing puts the half-second tweens midway after 0.25 s: alpha 0.5 and fill 0.375. The
  // tolerance covers a frame more or less.
  EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
  EXPECT_NEAR(bar->fillAmount, 0.375f, 0.05f);
  // The total of 0.55 s is past the longest tween, so the ends can be compared exactly.
  Run(0.3f);
  EXPECT_TRUE(faded);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.75f);
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1);
  EXPECT_NEAR(bar->rectTransform()->canvasPosition().x, 500, 1e-3f);
  EXPECT_NEAR(bar->rectTransform()->canvasPosition().y, 700, 1e-3f);
}

TEST_F(UITweensTest, TweensEndWithTheirObjectAndRefuseNull) {
  engine::Image* bar = UIFactory::CreatePanel(root(), "Bar", {0, 0, 400, 40}, engine::Color::white());
  engine::TweenHandle h = engine::UITweens::FillTo(bar, 1, 1);
  Frame();
  EXPECT_TRUE(h.IsActive());
  // The handle outlives the bar, so it can still be asked whether the tween runs after its target
  // has gone.
  scene.Destroy(&bar->gameObject());
  Run(0.1f);
  EXPECT_FALSE(h.IsActive());

  engine::Debug::Capture log;
  // A null target still yields a handle that can be queried, inactive from the start, along with a
  // logged error.
  EXPECT_FALSE(engine::UITweens::Fade(nullptr, 0, 1).IsActive());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UITweens.Fade: the target is null"));
}

}  // namespace
