/*
 * Checks how anchors, pivot, offsets, scale and local position combine into a rect on the canvas.
 * Each test builds a small parent and child tree with the factory, changes the layout inputs and
 * compares worldRect with numbers worked out by hand. Coordinates start at the top left and y
 * grows downwards.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

struct RectCase {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;  // inside a 400×200 parent at (100, 50)
};

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectInItsParent) {
  // In the bottom-right case the anchor sits at (500, 250), the offset moves the pivot to (490,
  // 245), and taking off the 40×20 size gives (450, 225). For stretched anchors sizeDelta is added
  // to the parent's span: 400 - 20 = 380 wide and 200 - 10 = 190 high.
  const RectCase cases[] = {
      {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {280, 140, 40, 20}},
      {"top-left pin, top-left pivot", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {40, 20}, {110, 55, 40, 20}},
      {"bottom-right pin, bottom-right pivot", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {40, 20}, {450, 225, 40, 20}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {110, 55, 380, 190}},
      {"stretched width, pinned top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 50}, {100, 80, 400, 50}},
  };
  RectTransform* parent = engine::UIFactory::CreateRect(root(), "Parent", {100, 50, 400, 200});
  // One child serves every case. That works because each pass sets all five inputs, so nothing
  // carries over; the starting rect is irrelevant.
  RectTransform* child = engine::UIFactory::CreateRect(&parent->gameObject(), "Child", {0, 0, 1, 1});
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.what);
    child->SetAnchors(c.anchorMin, c.anchorMax);
    child->SetPivot(c.pivot);
    child->SetAnchoredPosition(c.anchoredPosition);
    child->SetSizeDelta(c.sizeDelta);
    ExpectRect(child->worldRect(), c.expected);
  }
}

TEST_F(RectTransformTest, ScaleAndLocalPositionApplyAboutThePivotAndCarryDownTheTree) {
  RectTransform* face = engine::UIFactory::CreateRect(root(), "Face", {100, 100, 200, 100});
  RectTransform* icon = engine::UIFactory::CreateRect(&face->gameObject(), "Icon", {20, 10, 40, 40});
  ExpectRect(icon->worldRect(), {120, 110, 40, 40});

  // A pressed face shrinks about its centre, and its children with it.
  face->transform().SetLocalScale({0.5f, 0.5f, 1});
  // The pivot is the centre (200, 150), which stays put while the size halves. The icon's corner
  // lies (-80, -40) from it, which becomes (-40, -20), hence (160, 130).
  ExpectRect(face->worldRect(), {150, 125, 100, 50});
  ExpectRect(icon->worldRect(), {160, 130, 20, 20});
  EXPECT_NEAR(icon->worldScale().x, 0.5f, 1e-6f);

  // Local position offsets the pivot in the parent's (scaled) units.
  icon->transform().SetLocalPosition({10, 0, 0});
  // The local position adds to the anchored placement: 10 units at scale 0.5 move the icon by 5,
  // from 160 to 165.
  ExpectRect(icon->worldRect(), {165, 130, 20, 20});

  // A mirrored rect still reports a positive size.
  face->transform().SetLocalScale({-1, 1, 1});
  // Flipping about the centre at x 200 swaps the left and right edges, so the rect still spans 100
  // to 300.
  EXPECT_NEAR(face->worldRect().w, 200, 1e-3f);
  EXPECT_NEAR(face->worldRect().x, 100, 1e-3f);
}

TEST_F(RectTransformTest, CanvasRootCoversTheScreenAndHelpersKeepTheirPromises) {
  ExpectRect(canvas->rectTransform()->worldRect(), {0, 0, 1080, 1920});

  RectTransform* panel = engine::UIFactory::CreateRect(root(), "Panel", {40, 60, 500, 300});
  RectTransform* fill = engine::UIFactory::CreateStretched(&panel->gameObject(), "Fill");
  ExpectRect(fill->worldRect(), {40, 60, 500, 300});

  // SetSize on a stretched rect keeps the anchors and yields the asked size.
  fill->SetSize({100, 50});
  // The rect stays centred on the panel's middle (290, 210), so 100×50 starts at (240, 185).
  ExpectRect(fill->worldRect(), {240, 185, 100, 50});
  EXPECT_EQ(fill->anchorMax(), (Vector2{1, 1}));

  // Moving the pivot to a canvas point and reading it back, under a scaled parent.
  panel->transform().SetLocalScale({2, 2, 1});
  RectTransform* dot = engine::UIFactory::CreateRect(&panel->gameObject(), "Dot", {0, 0, 10, 10});
  dot->SetCanvasPosition({700, 900});
  EXPECT_NEAR(dot->canvasPosition().x, 700, 1e-3f);
  EXPECT_NEAR(dot->canvasPosition().y, 900, 1e-3f);
  // The parent's scale doubles the 10×10 dot to 20×20 around (700, 900).
  ExpectRect(dot->worldRect(), {690, 890, 20, 20});

  // rect() is measured from the dot's own pivot and ignores scale, so it stays 10×10.
  const Rect local = dot->rect();
  ExpectRect(local, {-5, -5, 10, 10});
}

}  // namespace
