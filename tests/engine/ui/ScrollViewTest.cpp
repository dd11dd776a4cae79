#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/ScrollView.h"

using engine::ScrollView;
using engine::UIFactory;
using engine::Vector2;

namespace {

// A 400 px high viewport at y 200 over 1000 px of content: 600 px can scroll.
class ScrollViewTest : public UiFixture {
 protected:
  ScrollViewTest() {
    view = UIFactory::CreateScrollView(root(), "List", {0, 200, 600, 400});
    view->content()->SetSizeDelta({0, 1000});
    view->inertia = false;
    view->onValueChanged += [this](Vector2 p) { seen.push_back(p.y); };
  }
  float contentTop() const { return view->content()->worldRect().y; }
  ScrollView* view;
  std::vector<float> seen;
};

TEST_F(ScrollViewTest, NormalisedPositionMapsTopToOneAndClamps) {
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1);
  EXPECT_FLOAT_EQ(contentTop(), 200);

  const struct {
    float set, expectedPosition, expectedTop;
  } cases[] = {{0, 0, -400}, {0.5f, 0.5f, -100}, {1.7f, 1, 200}, {5, 1, 200}, {-3, 0, -400}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    view->SetNormalizedPosition(c.set);
    EXPECT_NEAR(view->verticalNormalizedPosition(), c.expectedPosition, 1e-5f);
    EXPECT_NEAR(contentTop(), c.expectedTop, 1e-3f);
  }
  // Each change is reported once, with the clamped value; 5 after 1.7 is no change.
  EXPECT_EQ(seen, (std::vector<float>{0, 0.5f, 1, 0}));
}

TEST_F(ScrollViewTest, DragMovesTheContentWithTheFingerWithinItsEdges) {
  events->PointerDown({300, 500});
  events->PointerMove({300, 470});  // the drag starts here
  events->PointerMove({300, 270});
  EXPECT_NEAR(contentTop(), 0, 1e-3f);
  EXPECT_NEAR(view->verticalNormalizedPosition(), 1 - 200.0f / 600, 1e-5f);
  EXPECT_FALSE(seen.empty());
  events->PointerMove({300, -900});  // far past the bottom edge
  EXPECT_NEAR(contentTop(), -400, 1e-3f);
  events->PointerUp({300, -900});
  EXPECT_FALSE(view->isDragging());

  // The wheel: one step up shows content nearer the top.
  events->Scroll({300, 400}, 1);
  EXPECT_NEAR(contentTop(), -400 + view->scrollSensitivity, 1e-3f);
  // Over nothing that scrolls, nothing moves.
  events->Scroll({300, 1500}, 1);
  EXPECT_NEAR(contentTop(), -400 + view->scrollSensitivity, 1e-3f);
}

TEST_F(ScrollViewTest, InertiaGlidesAfterReleaseAndStopsAtTheEdge) {
  view->inertia = true;
  events->PointerDown({300, 580});
  events->PointerMove({300, 550});
  for (int i = 1; i <= 5; ++i) {
    events->PointerMove({300, 550.0f - 40 * i});
    Frame();
  }
  events->PointerUp({300, 350});
  const float released = contentTop();
  Frame();
  EXPECT_LT(contentTop(), released);  // keeps moving up
  for (int i = 0; i < 600; ++i) Frame();
  EXPECT_NEAR(contentTop(), -400, 1e-3f);
  EXPECT_FLOAT_EQ(view->velocity().y, 0);
}

TEST_F(ScrollViewTest, ShrinkingContentPullsItBackInside) {
  view->SetNormalizedPosition(0.0f);
  view->content()->SetSizeDelta({0, 500});
  Frame();
  EXPECT_NEAR(contentTop(), 100, 1e-3f);
  EXPECT_NEAR(view->verticalNormalizedPosition(), 0, 1e-5f);
  view->content()->SetSizeDelta({0, 300});  // fits: rests at the top
  Frame();
  EXPECT_NEAR(contentTop(), 200, 1e-3f);
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1);
}

}  // namespace
