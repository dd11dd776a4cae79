/*
 * Draws shapes, pictures and text through a renderer and reads output pixels back to check them
 * against expected colours. Drawing calls take positions on a fixed 1080×1920 logical canvas,
 * while PixelAt reads output pixels, so LogicalPixel or a halving by hand links the two. The tests
 * built on RendererDrawTest share a 540×960 output, where one output pixel spans two canvas units,
 * and a folder of generated pictures. Its SetUp has already opened a grey frame, so a test body
 * can draw at once, and grey in a result means that nothing was drawn there.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

using namespace engine;
using rendertest::LogicalPixel;
using rendertest::Near;
using rendertest::PixelAt;
using rendertest::TestSprites;

namespace {

// The same grey twice: as the pixel read back and as the colour passed in. 128 / 255 lands exactly
// on 0x80, so untouched pixels can be compared for equality.
constexpr std::uint32_t kGrey = 0xFF808080u;
const Color kGreyColor{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};

struct LetterboxCase {
  int w, h;
  Rect viewport;
};

// The canvas keeps its shape, so the tighter side sets the scale. For 1920×1080 that is 1080 /
// 1920 = 0.5625: the width is 607.5, rounded to 608, and the left bar (1920 - 607.5) / 2 = 656.25,
// rounded to 656. For 540×1200 the scale is 0.5, which leaves 240 rows, 120 for each bar.
TEST(RendererTest, CanvasIsLetterboxedCentredWithBlackBars) {
  const LetterboxCase cases[] = {
      {1080, 1920, {0, 0, 1080, 1920}},
      {540, 960, {0, 0, 540, 960}},
      {1920, 1080, {656, 0, 608, 1080}},  // wide: bars left and right
      {540, 1200, {0, 120, 540, 960}},    // tall: bars above and below
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    auto r = Renderer::Offscreen(c.w, c.h);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->viewport(), c.viewport);
    // Window pixels map back onto the canvas: its corners and its centre.
    const Vector2 topLeft = r->WindowToLogical({c.viewport.x, c.viewport.y});
    const Vector2 centre = r->WindowToLogical({c.viewport.x + c.viewport.w / 2, c.viewport.y + c.viewport.h / 2});
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, 0, 1e-3);
    // A whole canvas unit of slack, because the viewport is rounded to whole pixels; the corner
    // above is exact by definition.
    EXPECT_NEAR(centre.x, 540, 1);
    EXPECT_NEAR(centre.y, 960, 1);

    r->BeginFrame(kGreyColor);
    r->FillRect({-500, -500, 3000, 3000}, Color(1, 0, 0, 1));  // clipped to the canvas
    r->EndFrame();
    EXPECT_EQ(PixelAt(*r, static_cast<int>(c.viewport.x) + 1, static_cast<int>(c.viewport.y) + 1), 0xFFFF0000u);
    // Only outputs with bars on that side are probed. The bar must be black, neither the grey of
    // the clear colour nor the red of the oversized fill.
    if (c.viewport.x > 0) {
      EXPECT_EQ(PixelAt(*r, 0, c.h / 2), 0xFF000000u);
    }
    if (c.viewport.y > 0) {
      EXPECT_EQ(PixelAt(*r, c.w / 2, 0), 0xFF000000u);
    }
  }
}

// The output is half the canvas size, so window pixel (270, 480) is the canvas centre (540, 960).
TEST(RendererTest, WindowRendererMapsMousePixelsAndPresents) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("render test", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  {
    // The inner block destroys the renderer before the window it draws to.
    auto r = Renderer::ForWindow(window);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Renderer::current(), r.get());
    EXPECT_EQ(r->viewport(), (Rect{0, 0, 540, 960}));
    const Vector2 p = r->WindowToLogical({270, 480});
    EXPECT_NEAR(p.x, 540, 1e-3);
    EXPECT_NEAR(p.y, 960, 1e-3);
    r->BeginFrame(kGreyColor);
    r->FillRect({0, 0, 100, 100}, Color(1, 0, 0, 1));
    // Read before EndFrame, since the back buffer's content is not defined once it has been
    // presented. The 100-unit square covers 50 output pixels, so (10, 10) is inside it and (100,
    // 100) is outside.
    EXPECT_EQ(PixelAt(*r, 10, 10), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(*r, 100, 100), kGrey);
    r->EndFrame();
  }
  SDL_DestroyWindow(window);
  EXPECT_EQ(Renderer::ForWindow(nullptr), nullptr);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(RendererTest, BadOffscreenSizeIsRefusedWithItsSize) {
  // The capture has to exist before the call that logs; Logged then accepts only lines of level
  // Error.
  Debug::Capture log;
  EXPECT_EQ(Renderer::Offscreen(0, 960), nullptr);
  EXPECT_TRUE(rendertest::Logged(log, "0x960"));
}

TEST(RendererTest, CurrentIsTheNewestLiveRenderer) {
  auto a = Renderer::Offscreen(54, 96);
  EXPECT_EQ(Renderer::current(), a.get());
  auto b = Renderer::Offscreen(54, 96);
  EXPECT_EQ(Renderer::current(), b.get());
  // Destroying the newest renderer must hand the role back to the older one that is still alive,
  // not leave it empty.
  b.reset();
  EXPECT_EQ(Renderer::current(), a.get());
}

class RendererDrawTest : public ::testing::Test {
 protected:
  // Declared before the renderer, so the picture folder is in place first and is removed only
  // after the renderer is gone.
  TestSprites files;
  std::unique_ptr<Renderer> r = Renderer::Offscreen(540, 960);
  void SetUp() override {
    // A fatal failure here makes the test framework skip the test body, so the bodies may use r
    // without checking it.
    ASSERT_NE(r, nullptr);
    r->BeginFrame(kGreyColor);
  }
};

TEST_F(RendererDrawTest, SpriteTintFlipAndGreyscale) {
  SpritePtr lr = Sprite::Load("Test/leftRed");
  ASSERT_NE(lr, nullptr);
  r->DrawSprite(*lr, {0, 0, 200, 200});
  r->DrawSprite(*lr, {200, 0, 200, 200}, Color::white(), 0, /*flipX=*/true);
  r->DrawSprite(*lr, {400, 0, 200, 200}, Color(1, 1, 1, 0.5f));
  r->DrawSprite(*lr, {600, 0, 200, 200}, Color::white(), 0, false, false, /*greyscale=*/true);
  r->DrawSprite(*lr, {800, 0, 200, 200}, Color::white(), 180);  // a half turn puts red on the right
  // The box runs from x = 400 back to 200, so its left half, sampled at (250, 300), shows the
  // picture's blue right half.
  r->DrawSprite(*lr, {400, 200, -200, 200});  // a negative width mirrors too
  r->DrawSprite(*lr, {400, 200, 200, 200}, Color(1, 1, 0, 1), 0, false, false, true);  // the tint greys too
  r->EndFrame();
  EXPECT_EQ(LogicalPixel(*r, 50, 100), 0xFFFF0000u);
  EXPECT_EQ(LogicalPixel(*r, 150, 100), 0xFF0000FFu);
  EXPECT_EQ(LogicalPixel(*r, 250, 100), 0xFF0000FFu);
  EXPECT_EQ(LogicalPixel(*r, 350, 100), 0xFFFF0000u);
  // Half red over grey: red (255 + 128) / 2 is about 0xC0, green and blue 128 / 2 = 0x40.
  EXPECT_TRUE(Near(LogicalPixel(*r, 450, 100), 0xFFC04040u, 2)) << std::hex << LogicalPixel(*r, 450, 100);
  // Pure red greys to its luma weight, 0.299 × 255 = 76 = 0x4C in each channel.
  EXPECT_TRUE(Near(LogicalPixel(*r, 650, 100), 0xFF4C4C4Cu, 2)) << std::hex << LogicalPixel(*r, 650, 100);
  EXPECT_TRUE(Near(LogicalPixel(*r, 850, 100), 0xFF0000FFu));
  EXPECT_TRUE(Near(LogicalPixel(*r, 950, 100), 0xFFFF0000u));
  EXPECT_EQ(LogicalPixel(*r, 250, 300), 0xFF0000FFu);
  // Only the equality of the three channels matters here. Greying first and tinting yellow
  // afterwards would leave blue at 0 and fail.
  const std::uint32_t greyed = LogicalPixel(*r, 450, 300);
  EXPECT_TRUE(((greyed >> 16) & 0xFF) == (greyed & 0xFF) && ((greyed >> 8) & 0xFF) == (greyed & 0xFF))
      << std::hex << greyed;
  EXPECT_EQ(LogicalPixel(*r, 500, 500), kGrey);  // nothing drawn there
}

// The software path copies a picture drawn at its own pixel size straight
// onto the output: it must look exactly as the software renderer draws the
// same pixels through a texture, tints, blending and clips included, and
// what is drawn after it must keep to the clip.
TEST_F(RendererDrawTest, APictureAtItsOwnSizeLooksAsThroughASoftwareTexture) {
  SpritePtr corners = Sprite::Load("Test/corners");
  ASSERT_NE(corners, nullptr);
  // On this output the clip becomes {75, 75, 300, 300}, the rectangle given to the reference
  // renderer below. Both sides must make the same drawing in the same order, so a change to one
  // needs the matching change to the other.
  r->PushClip({150, 150, 600, 600});
  r->DrawSprite(*corners, {100, 100, 200, 200}, Color(1, 0.5f, 0.5f, 0.7f));  // 100×100 output pixels, cut by the clip
  r->DrawSprite(*corners, {400, 400, 200, 200});                              // opaque: copied
  r->DrawSprite(*corners, {700, 400, 200, 200}, Color::white(), 0, false, false, /*greyscale=*/true);
  r->FillRect({0, 0, 1080, 1920}, Color(0, 0, 1, 0.25f));
  r->PopClip();
  r->FillRect({0, 0, 100, 100}, Color(0, 1, 0, 1));
  SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_EQ(SDL_RenderReadPixels(r->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, ours->pixels, ours->pitch), 0);

  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sw = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(sw, nullptr);
  SDL_SetRenderDrawColor(sw, 128, 128, 128, 255);
  SDL_RenderClear(sw);
  const SDL_Rect clip{75, 75, 300, 300};
  SDL_RenderSetClipRect(sw, &clip);
  SDL_Texture* plain = SDL_CreateTextureFromSurface(sw, corners->Surface(false));
  SDL_Texture* grey = SDL_CreateTextureFromSurface(sw, corners->Surface(true));
  ASSERT_TRUE(plain && grey);
  SDL_SetTextureBlendMode(plain, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(plain, 255, 128, 128);
  // The float tint in bytes: 0.7 × 255 = 178.5 rounds to 179, and 0.5 × 255 = 127.5 to 128. The
  // wash further down has alpha 0.25 × 255, about 64.
  SDL_SetTextureAlphaMod(plain, 179);
  const SDL_Rect first{50, 50, 100, 100}, second{200, 200, 100, 100}, third{350, 200, 100, 100};
  SDL_RenderCopy(sw, plain, nullptr, &first);
  // Blend mode and modulation stay on a texture until changed, so the first picture's tint must be
  // undone before the opaque copy.
  SDL_SetTextureBlendMode(plain, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(plain, 255, 255, 255);
  SDL_SetTextureAlphaMod(plain, 255);
  SDL_RenderCopy(sw, plain, nullptr, &second);
  SDL_SetTextureBlendMode(grey, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(sw, grey, nullptr, &third);
  SDL_SetRenderDrawBlendMode(sw, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(sw, 0, 0, 255, 64);
  const SDL_Rect all{0, 0, 540, 960}, corner{0, 0, 50, 50};
  SDL_RenderFillRect(sw, &all);
  SDL_RenderSetClipRect(sw, &all);
  SDL_SetRenderDrawBlendMode(sw, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sw, 0, 255, 0, 255);
  SDL_RenderFillRect(sw, &corner);
  // SDL may queue draw commands; they must be carried out before the target's pixels are read
  // directly from memory.
  SDL_RenderFlush(sw);

  int differing = 0;
  for (int y = 0; y < 960; ++y) {
    auto row = [y](const SDL_Surface* s) {
      return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    };
    const std::uint32_t* a = row(ours);
    const std::uint32_t* b = row(target);
    // Differences are summed into one number, so a mismatch gives one failure instead of up to
    // 518400.
    for (int x = 0; x < 540; ++x) differing += a[x] != b[x];
  }
  EXPECT_EQ(differing, 0);
  // And the drawing is really there: the tinted red quarter, blue-washed, inside the clip.
  EXPECT_NE(LogicalPixel(*r, 310, 310), LogicalPixel(*r, 1000, 1000));
  SDL_DestroyTexture(plain);
  SDL_DestroyTexture(grey);
  SDL_DestroyRenderer(sw);
  SDL_FreeSurface(target);
  SDL_FreeSurface(ours);
}

struct FillCase {
  FillMethod method;
  float amount;
  // A negative filled.x means that no point is expected to be filled, as with amount 0.
  Vector2 filled, empty;  // points inside the 400×400 box at (100, 100)
};

TEST_F(RendererDrawTest, FilledSpritesShowOnlyTheirPart) {
  // The box spans 100 to 500 with its centre at (300, 300). A quarter fills x up to 200 from the
  // left, or y from 400 down to the bottom edge. The radial fill starts at the top and runs
  // clockwise, so the top left quarter comes last.
  const FillCase cases[] = {
      {FillMethod::Horizontal, 0.25f, {110, 300}, {300, 300}},
      {FillMethod::Vertical, 0.25f, {300, 490}, {300, 300}},
      {FillMethod::Radial360, 0.25f, {400, 200}, {200, 200}},  // top right, not top left
      {FillMethod::Radial360, 0.75f, {200, 400}, {200, 200}},  // bottom left, still not top left
      {FillMethod::Radial360, 0.0f, {-1, -1}, {300, 300}},
  };
  SpritePtr red = Sprite::Load("Test/red");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + " " + std::to_string(c.amount));
    // Clears the red of the case before, which would otherwise show at the points expected to be
    // empty.
    r->BeginFrame(kGreyColor);
    r->DrawSpriteFilled(*red, {100, 100, 400, 400}, Color::white(), c.method, c.amount);
    r->EndFrame();
    if (c.filled.x >= 0) {
      EXPECT_EQ(LogicalPixel(*r, c.filled.x, c.filled.y), TestSprites::kRed);
    }
    EXPECT_EQ(LogicalPixel(*r, c.empty.x, c.empty.y), kGrey);
  }
}

TEST_F(RendererDrawTest, NestedClipsIntersectAndPopRestores) {
  r->PushClip({100, 100, 400, 400});
  // The overlap is 300 to 500. This rectangle alone reaches 700, so red at (600, 600) would mean
  // that the inner clip replaced the outer one instead of narrowing it.
  r->PushClip({300, 300, 400, 400});
  r->FillRect({0, 0, 1080, 1920}, Color(1, 0, 0, 1));
  r->PopClip();
  r->FillRect({0, 0, 1080, 1920}, Color(0, 0, 1, 0.5f));  // only the outer clip, blended
  r->PopClip();
  r->EndFrame();
  EXPECT_TRUE(Near(LogicalPixel(*r, 350, 350), 0xFF800080u, 2));  // red under half blue
  EXPECT_TRUE(Near(LogicalPixel(*r, 150, 150), 0xFF4040C0u, 2));  // grey under half blue
  EXPECT_EQ(LogicalPixel(*r, 600, 600), kGrey);        // outside both
}

TEST_F(RendererDrawTest, TextWrapsAtTheBoxAndMeasuresTheSameAtAnyOutputSize) {
  TextStyle style;
  style.fontSize = 40;
  const std::string text = "Summon warriors and merge three of a kind";
  const Vector2 oneLine = r->MeasureText(text, style);
  const Vector2 wrapped = r->MeasureText(text, style, 300);
  // Makes sure the text really is too wide for 300, so that the wrapped measurement has something
  // to wrap.
  EXPECT_GT(oneLine.x, 300);
  EXPECT_LE(wrapped.x, 300);
  EXPECT_GT(oneLine.y, 30);
  EXPECT_GE(wrapped.y, 3 * oneLine.y - 0.5f);
  EXPECT_NEAR(std::fmod(wrapped.y, oneLine.y), 0, 0.01);
  auto big = Renderer::Offscreen(1080, 1920);
  // Compared exactly: sizes are in canvas units, and a layout that depended on the output size
  // could break lines at different words.
  EXPECT_EQ(big->MeasureText(text, style, 300), wrapped);
  style.bold = true;
  EXPECT_GT(r->MeasureText(text, style).x, oneLine.x);
  // A word longer than the box is broken instead of overflowing.
  EXPECT_LE(r->MeasureText("Supercalifragilistic", style, 120).x, 120);
}

TEST_F(RendererDrawTest, TextIsDrawnAlignedInsideItsBox) {
  // Counts pixels of the text colour in a logical rect.
  auto ink = [this](Rect area) {
    int n = 0;
    // A step of two canvas units visits each output pixel once. Only full white counts, so blended
    // glyph edges are left out.
    for (float y = area.y; y < area.y + area.h; y += 2) {
      for (float x = area.x; x < area.x + area.w; x += 2) n += LogicalPixel(*r, x, y) == 0xFFFFFFFFu;
    }
    return n;
  };
  TextStyle style;
  style.fontSize = 60;
  style.bold = true;
  style.hAlign = HAlign::Right;
  style.vAlign = VAlign::Top;
  r->DrawText("Ready!", {100, 100, 800, 300}, style);
  r->EndFrame();
  EXPECT_GT(ink({500, 100, 400, 100}), 20);  // right half, top band
  EXPECT_EQ(ink({100, 100, 400, 300}), 0);   // nothing on the left
  EXPECT_EQ(ink({500, 220, 400, 180}), 0);   // nothing lower down
  // The whole string is one draw call, not one for each letter.
  EXPECT_EQ(r->drawCalls(), 1);
}

TEST_F(RendererDrawTest, ScreenshotIsLogicalSizeWhateverTheOutput) {
  r->FillRect({0, 0, 540, 960}, Color(1, 0, 0, 1));
  r->EndFrame();
  const auto file = files.dir() / "shot.png";
  ASSERT_TRUE(r->SaveScreenshot(file.string()));
  SDL_Surface* shot = IMG_Load(file.string().c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 1080);
  EXPECT_EQ(shot->h, 1920);
  // The loaded PNG may have another pixel layout, and the lambda below reads 32-bit ARGB values.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
  auto at = [argb](int x, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(argb->pixels) + y * argb->pitch)[x];
  };
  // The picture is at canvas size, so canvas positions index it directly: (100, 100) lies in the
  // red quarter, (900, 1500) outside it.
  EXPECT_EQ(at(100, 100), 0xFFFF0000u);
  EXPECT_EQ(at(900, 1500), kGrey);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(shot);

  Debug::Capture log;
  // The folder does not exist, so the save must return false and name the path in an error.
  EXPECT_FALSE(r->SaveScreenshot((files.dir() / "missing" / "shot.png").string()));
  EXPECT_TRUE(rendertest::Logged(log, "missing/shot.png"));
}

}  // namespace
