/*
 * Builds small canvases, draws them with an offscreen renderer and reads the pixels back to check
 * order, alpha, fill, clipping and text. Draw() clears the target to black and returns how many
 * items were drawn, so a test can tell an item that was skipped from one that is merely covered.
 * Pixels show the last Draw(), so a change to a component has to be followed by another one before
 * it can be checked. Tests that depend on automatic sizing call Frame() first.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SortingOverride.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::GameObject;
using engine::UIFactory;

namespace {

// Colour channels from 0 to 255; alpha is left out of the comparisons.
struct Rgb {
  int r, g, b;
};

class CanvasDrawTest : public UiFixture {
 protected:
  // A constructor cannot use the ASSERT macros, so each test begins by asserting that there is a
  // renderer.
  CanvasDrawTest() : renderer(engine::Renderer::Offscreen()) {}

  int Draw() {
    renderer->BeginFrame(Color::black());
    return engine::CanvasRenderer::Draw(scene, *renderer);
  }
  // Reads one pixel as ARGB8888, with red in bits 16 to 23, green in 8 to 15 and blue in the
  // lowest eight: 0xff00ff00 gives {0, 255, 0}. The last argument is the row pitch, 4 bytes for a
  // single pixel.
  Rgb Pixel(int x, int y) const {
    Uint32 p = 0;
    SDL_Rect r{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(renderer->sdl(), &r, SDL_PIXELFORMAT_ARGB8888, &p, 4), 0);
    return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
  }
  // Counts the pixels that are not black. The rect is cut to whole pixels, and the mask drops
  // alpha, so opaque black counts as unlit.
  int LitPixels(engine::Rect r) const {
    const SDL_Rect area{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
    std::vector<Uint32> px(static_cast<size_t>(area.w * area.h));
    EXPECT_EQ(SDL_RenderReadPixels(renderer->sdl(), &area, SDL_PIXELFORMAT_ARGB8888, px.data(), area.w * 4), 0);
    int lit = 0;
    for (Uint32 p : px) lit += (p & 0xffffff) != 0;
    return lit;
  }
  // The tolerance absorbs rounding in blending and colour conversion.
  void ExpectPixel(int x, int y, Rgb want, int tolerance = 3) const {
    const Rgb got = Pixel(x, y);
    EXPECT_NEAR(got.r, want.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, tolerance) << "at " << x << "," << y;
  }

  std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(CanvasDrawTest, ImagesDrawInTheirRectsLaterOnesOnTop) {
  ASSERT_TRUE(renderer);
  UIFactory::CreatePanel(root(), "Green", {100, 100, 200, 200}, {0, 1, 0, 1});
  UIFactory::CreatePanel(root(), "Blue", {250, 250, 100, 100}, {0, 0, 1, 1});
  engine::Canvas* top = UIFactory::CreateCanvas(scene, "Top", 1);
  UIFactory::CreatePanel(&top->gameObject(), "Red", {0, 0, 120, 120}, {1, 0, 0, 1});
  EXPECT_EQ(Draw(), 3);
  ExpectPixel(200, 200, {0, 255, 0});
  // This point lies in both panels, green up to 300 and blue from 250, so it shows which one was
  // drawn last.
  ExpectPixel(280, 280, {0, 0, 255});
  ExpectPixel(110, 110, {255, 0, 0});  // the higher canvas covers the lower one
  ExpectPixel(400, 400, {0, 0, 0});
}

TEST_F(CanvasDrawTest, GroupAlphaMultipliesDownAndHiddenThingsAreNotDrawn) {
  ASSERT_TRUE(renderer);
  auto* outer = root()->AddComponent<engine::CanvasGroup>();
  GameObject* holder = &UIFactory::CreateRect(root(), "Holder", {0, 0, 1080, 1920})->gameObject();
  auto* inner = holder->AddComponent<engine::CanvasGroup>();
  engine::Image* panel = UIFactory::CreatePanel(holder, "White", {0, 0, 100, 100}, Color::white());
  outer->alpha = 0.5f;
  inner->alpha = 0.5f;
  EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(panel->gameObject()), 0.25f);
  EXPECT_EQ(Draw(), 1);
  // White at 0.5 * 0.5 = 0.25 over black is 255 * 0.25 = 63.75, rounded to 64.
  ExpectPixel(50, 50, {64, 64, 64});

  panel->greyscale = true;
  panel->color = {1, 0, 0, 1};
  outer->alpha = inner->alpha = 1;
  Draw();
  // Grey follows perceived brightness, not the channel average: red weighs 0.299, and 255 * 0.299
  // is about 76, where an average would give 85.
  ExpectPixel(50, 50, {76, 76, 76});

  // From here each way of hiding is tried alone, with the one before it undone first, so that a
  // count of 0 has a single cause.
  inner->alpha = 0;
  EXPECT_EQ(Draw(), 0);
  inner->alpha = 1;
  panel->SetEnabled(false);
  EXPECT_EQ(Draw(), 0);
  panel->SetEnabled(true);
  holder->SetActive(false);
  EXPECT_EQ(Draw(), 0);
  ExpectPixel(50, 50, {0, 0, 0});
}

TEST_F(CanvasDrawTest, FilledImageShowsItsFraction) {
  ASSERT_TRUE(renderer);
  engine::Image* bar = UIFactory::CreatePanel(root(), "Bar", {0, 0, 400, 40}, Color::white());
  bar->type = engine::Image::Type::Filled;
  // A quarter of 400 is 100 pixels, filled from the left: x 50 is inside and x 150 is not.
  bar->fillAmount = 0.25f;
  Draw();
  ExpectPixel(50, 20, {255, 255, 255});
  ExpectPixel(150, 20, {0, 0, 0});
}

TEST_F(CanvasDrawTest, ScrollViewportClipsItsContent) {
  ASSERT_TRUE(renderer);
  engine::ScrollView* view = UIFactory::CreateScrollView(root(), "List", {0, 200, 500, 300});
  // The viewport covers y 200 to 500. The tall panel reaches from 200 to 800 and is cut; the far
  // one starts at 1100 and is outside altogether.
  view->content()->SetSizeDelta({0, 1000});
  UIFactory::CreatePanel(&view->content()->gameObject(), "Tall", {0, 0, 500, 600}, {1, 1, 0, 1});
  UIFactory::CreatePanel(&view->content()->gameObject(), "Far", {0, 900, 500, 100}, {1, 0, 0, 1});
  EXPECT_EQ(Draw(), 2);  // the viewport's catcher and the tall item; the far one is culled
  ExpectPixel(250, 450, {255, 255, 0});
  ExpectPixel(250, 600, {0, 0, 0});  // the tall item goes on below the viewport, unseen

  // Zero is the bottom of the list. The content moves up by 1000 - 300 = 700, which brings the far
  // panel from 1100 to 400, inside the viewport.
  view->SetVerticalNormalizedPosition(0);
  Draw();
  ExpectPixel(250, 450, {255, 0, 0});
}

TEST_F(CanvasDrawTest, TextIsMeasuredAndDrawnInsideItsFittedRect) {
  ASSERT_TRUE(renderer);
  engine::Text* label = UIFactory::CreateText(root(), "Label", {100, 100, 10, 60}, "Hi", 40);
  // Without wrapping, the preferred width is that of the whole line and does not depend on the 10
  // pixel rect it starts with.
  label->wrap = false;
  auto* fit = label->gameObject().AddComponent<engine::ContentSizeFitter>();
  fit->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  fit->verticalFit = engine::ContentSizeFitter::FitMode::Unconstrained;
  Frame();
  const float shortWidth = label->rectTransform()->rect().w;
  EXPECT_GT(shortWidth, 10);
  label->SetText("Hi there, longer");
  // The fitter works during the frame, so the rect has its new width only after this call.
  Frame();
  const engine::Rect r = label->rectTransform()->worldRect();
  EXPECT_GT(r.w, shortWidth * 3);
  EXPECT_NEAR(r.h, 60, 1e-3f);

  Draw();
  EXPECT_GT(LitPixels(r), 50);
  // A strip starting 5 pixels to the right of the fitted rect must stay black, or the measured
  // width was too small for the drawn text.
  EXPECT_EQ(LitPixels({r.x + r.w + 5, r.y, 200, r.h}), 0);
}

}  // namespace

namespace {

// A lifted box draws above its later siblings and the rest of the canvas, yet
// keeps the clip of the viewport it stands in; switching the override off
// puts it back in hierarchy order.
TEST_F(CanvasDrawTest, SortingOverrideLiftsASubtreeAboveLaterSiblingsInsideItsClip) {
  ASSERT_TRUE(renderer);
  engine::ScrollView* view = UIFactory::CreateScrollView(root(), "List", {0, 0, 400, 400});
  GameObject* content = &view->content()->gameObject();
  // Taller than the viewport on purpose: it would reach y 600, so the point at y 450 tells whether
  // the lift escapes the clip at 400.
  engine::Image* lifted = UIFactory::CreatePanel(content, "Lifted", {0, 0, 300, 600}, {1, 0, 0, 1});
  UIFactory::CreatePanel(content, "Later", {100, 100, 300, 300}, {0, 1, 0, 1});
  UIFactory::CreatePanel(root(), "Outside", {0, 300, 50, 50}, {0, 0, 1, 1});
  auto* lift = lifted->gameObject().AddComponent<engine::SortingOverride>();

  Draw();
  ExpectPixel(200, 200, {255, 0, 0});  // above its later sibling
  ExpectPixel(20, 320, {255, 0, 0});   // and above a later object of the canvas
  ExpectPixel(200, 450, {0, 0, 0});    // still clipped by the viewport

  // The same two points now show the panels created later, so the lift depends on the component
  // being enabled.
  lift->SetEnabled(false);
  Draw();
  ExpectPixel(200, 200, {0, 255, 0});
  ExpectPixel(20, 320, {0, 0, 255});
}

}  // namespace
