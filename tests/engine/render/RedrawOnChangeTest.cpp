#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RenderTestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

using namespace engine;
using rendertest::LogicalPixel;
using rendertest::TestSprites;

namespace {

constexpr std::uint32_t kMarker = 0xFF00FF00u;

// A renderer that draws only frames that differ from the one it shows.
class RedrawOnChangeTest : public ::testing::Test {
 public:
  TestSprites files;
  std::unique_ptr<Renderer> r = Renderer::Offscreen(540, 960);
  SpritePtr red = Sprite::Load("Test/red");
  SpritePtr blue = Sprite::Load("Test/blue");

  void SetUp() override {
    ASSERT_NE(r, nullptr);
    ASSERT_NE(red, nullptr);
    ASSERT_NE(blue, nullptr);
    r->SetRedrawOnlyOnChange(true);
  }
  // The screen of the first frame: a red square, a caption and a clipped blue one.
  void Base() {
    r->DrawSprite(*red, {0, 0, 200, 200});
    TextStyle style;
    r->DrawText("Ready", {0, 300, 400, 80}, style);
    r->PushClip({0, 600, 300, 300});
    r->FillRect({0, 600, 500, 500}, Color(0, 0, 1, 1));
    r->PopClip();
  }
  bool Frame(const std::function<void()>& draw) {
    r->BeginFrame(Color::black());
    draw();
    return r->EndFrame();
  }
  // Paints a mark straight onto the output, past the renderer: only a frame
  // that is drawn again paints over it.
  void Mark() {
    SDL_SetRenderDrawBlendMode(r->sdl(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r->sdl(), 0, 255, 0, 255);
    SDL_Rect whole{0, 0, 540, 960};
    SDL_RenderFillRect(r->sdl(), &whole);
    SDL_RenderFlush(r->sdl());
  }
};

TEST_F(RedrawOnChangeTest, AnUnchangedFrameDrawsNothingAndAChangedOneDrawsAgain) {
  struct Case {
    std::string name;
    std::function<void(RedrawOnChangeTest&)> draw;
    bool presented;
  };
  const Case cases[] = {
      {"the same calls", [](RedrawOnChangeTest& t) { t.Base(); }, false},
      {"a picture moved by a pixel",
       [](RedrawOnChangeTest& t) {
         t.Base();
         t.r->DrawSprite(*t.red, {1, 0, 200, 200});
       },
       true},
      {"another picture in its place",
       [](RedrawOnChangeTest& t) {
         t.r->DrawSprite(*t.blue, {0, 0, 200, 200});
         TextStyle style;
         t.r->DrawText("Ready", {0, 300, 400, 80}, style);
         t.r->PushClip({0, 600, 300, 300});
         t.r->FillRect({0, 600, 500, 500}, Color(0, 0, 1, 1));
         t.r->PopClip();
       },
       true},
      {"a fading picture",
       [](RedrawOnChangeTest& t) {
         t.Base();
         t.r->DrawSprite(*t.red, {0, 0, 200, 200}, Color(1, 1, 1, 0.5f));
       },
       true},
      {"a countdown's new text",
       [](RedrawOnChangeTest& t) {
         t.r->DrawSprite(*t.red, {0, 0, 200, 200});
         TextStyle style;
         t.r->DrawText("Ready!", {0, 300, 400, 80}, style);
         t.r->PushClip({0, 600, 300, 300});
         t.r->FillRect({0, 600, 500, 500}, Color(0, 0, 1, 1));
         t.r->PopClip();
       },
       true},
      {"another clip",
       [](RedrawOnChangeTest& t) {
         t.r->DrawSprite(*t.red, {0, 0, 200, 200});
         TextStyle style;
         t.r->DrawText("Ready", {0, 300, 400, 80}, style);
         t.r->PushClip({0, 600, 400, 300});
         t.r->FillRect({0, 600, 500, 500}, Color(0, 0, 1, 1));
         t.r->PopClip();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Frame([this] { Base(); }));
    ASSERT_FALSE(Frame([this] { Base(); }));  // the base is on screen now
    Mark();
    EXPECT_EQ(Frame([&] { c.draw(*this); }), c.presented);
    // An unchanged frame leaves the mark; a changed one is drawn whole.
    const std::uint32_t clearArea = LogicalPixel(*r, 900, 100);
    EXPECT_EQ(clearArea == kMarker, !c.presented);
    if (c.presented) EXPECT_EQ(clearArea, 0xFF000000u);
    // A changed frame is the new one on screen: repeating it draws nothing.
    if (c.presented) EXPECT_FALSE(Frame([&] { c.draw(*this); }));
    // The next case starts from a screen that differs from the base.
    ASSERT_TRUE(Frame([this] { r->FillRect({0, 0, 10, 10}, Color(1, 1, 1, 1)); }));
  }
}

TEST_F(RedrawOnChangeTest, AskedRedrawsAndScreenshotsDrawTheFrame) {
  ASSERT_TRUE(Frame([this] { Base(); }));
  const std::uint64_t unchanged = r->unchangedFrames();
  EXPECT_FALSE(Frame([this] { Base(); }));
  EXPECT_EQ(r->unchangedFrames(), unchanged + 1);
  // The window lost its contents: the same frame is drawn once more.
  Mark();
  r->AskRedraw();
  EXPECT_TRUE(Frame([this] { Base(); }));
  EXPECT_EQ(LogicalPixel(*r, 100, 100), TestSprites::kRed);
  EXPECT_FALSE(Frame([this] { Base(); }));

  // A screenshot of a frame reads what the frame asked for, before it ends.
  const std::string shot = (files.dir() / "shot.png").string();
  Mark();
  r->BeginFrame(Color::black());
  Base();
  ASSERT_TRUE(r->SaveScreenshot(shot));
  EXPECT_EQ(LogicalPixel(*r, 100, 100), TestSprites::kRed);
  EXPECT_EQ(LogicalPixel(*r, 900, 100), 0xFF000000u);
  EXPECT_TRUE(r->EndFrame());  // drawn for the screenshot, so it is presented
}

TEST_F(RedrawOnChangeTest, OffByDefaultEveryFrameDraws) {
  auto plain = Renderer::Offscreen(54, 96);
  ASSERT_NE(plain, nullptr);
  for (int i = 0; i < 2; ++i) {
    plain->BeginFrame(Color::black());
    plain->FillRect({0, 0, 100, 100}, Color(1, 0, 0, 1));
    EXPECT_EQ(rendertest::PixelAt(*plain, 2, 2), 0xFFFF0000u);  // drawn at once
    EXPECT_TRUE(plain->EndFrame());
  }
  EXPECT_EQ(plain->unchangedFrames(), 0u);
}

}  // namespace
