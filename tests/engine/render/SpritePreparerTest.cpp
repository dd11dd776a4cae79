#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpritePreparer.h"
#include "support/RenderedPixels.h"

using namespace engine;

namespace {

using test_support::ReadBack;
using test_support::SamePixels;

class SpritePreparerTest : public ::testing::Test {
 protected:
  void SetUp() override { Sprite::ClearCache(); }
  void TearDown() override {
    Sprite::SetWaitForWorkers(true);
    SpritePreparer::Stop();
    Sprite::SetRasterScale(1);
    Sprite::ClearCache();
  }
  // The pixels of a fresh load drawn on the main thread, for comparison.
  static SDL_Surface* DrawnHere(const char* path) {
    SpritePtr s = Sprite::Load(path);
    return s ? SDL_DuplicateSurface(s->Surface(false)) : nullptr;
  }
};

TEST_F(SpritePreparerTest, PicturesAreRasterisedAtTheWindowsScaleKeepingTheirWorldSize) {
  Sprite::SetRasterScale(0.5f);
  SpritePtr backdrop = Sprite::Load("Sprites/Demo/backdrop");
  SpritePtr knight = Sprite::Load("Sprites/Demo/knight");
  ASSERT_NE(backdrop, nullptr);
  ASSERT_NE(knight, nullptr);
  EXPECT_EQ(backdrop->rasterWidth(), 540);
  EXPECT_EQ(backdrop->rasterHeight(), 960);
  EXPECT_EQ(backdrop->Surface(false)->w, 540);
  EXPECT_EQ(knight->rasterWidth(), 50);
  EXPECT_EQ(knight->rasterHeight(), 60);
  // What the game measures with stays the file's size.
  EXPECT_EQ(backdrop->width(), 1080);
  EXPECT_EQ(backdrop->height(), 1920);
  EXPECT_FLOAT_EQ(knight->worldSize().y, 1.2f);

  // Drawn over a whole 540×960 output, the half-size raster is what shows.
  auto renderer = Renderer::Offscreen(540, 960);
  ASSERT_NE(renderer, nullptr);
  renderer->BeginFrame(Color::black());
  renderer->DrawSprite(*backdrop, {0, 0, 1080, 1920});
  SDL_Surface* shown = ReadBack(*renderer);
  EXPECT_TRUE(SamePixels(shown, backdrop->Surface(false)));
  SDL_FreeSurface(shown);
}

TEST_F(SpritePreparerTest, TheWorkerGivesTheSamePixelsAsDrawingOnFirstUse) {
  SDL_Surface* expected = DrawnHere("Sprites/Demo/backdrop");
  SDL_Surface* expectedKnight = DrawnHere("Sprites/Demo/knight");
  ASSERT_NE(expected, nullptr);
  Sprite::ClearCache();

  SpritePtr backdrop = Sprite::Load("Sprites/Demo/backdrop");
  SpritePtr knight = Sprite::Load("Sprites/Demo/knight");
  SpritePtr slime = Sprite::Load("Sprites/Demo/slime");
  SpritePreparer::Start();
  EXPECT_TRUE(SpritePreparer::running());
  // Asking at once waits for the worker or draws it here: the same pixels.
  EXPECT_TRUE(SamePixels(backdrop->Surface(false), expected));
  // Asked later, the worker's finished pixels are handed over (a busy machine may take long: 30 s at most).
  for (int i = 0; i < 15000 && SpritePreparer::pending() > 0; ++i) SDL_Delay(2);
  EXPECT_EQ(SpritePreparer::pending(), 0);
  EXPECT_TRUE(SamePixels(knight->Surface(false), expectedKnight));
  // A sprite that goes away while its job waits leaves nothing behind.
  slime.reset();
  SpritePreparer::Stop();
  EXPECT_FALSE(SpritePreparer::running());
  EXPECT_EQ(SpritePreparer::pending(), 0);
  SDL_FreeSurface(expected);
  SDL_FreeSurface(expectedKnight);
}

TEST_F(SpritePreparerTest, PicturesFirstAskedForWhileItRunsArePreparedToo) {
  SDL_Surface* expected = DrawnHere("Sprites/Demo/knight");
  ASSERT_NE(expected, nullptr);
  Sprite::ClearCache();

  // Nothing waits when the workers start; the knight is first asked for later
  // (as a card list filled in once the data is read), long before it is drawn.
  SpritePreparer::Start();
  SpritePtr knight = Sprite::Load("Sprites/Demo/knight");
  ASSERT_NE(knight, nullptr);
  // A worker may have finished it already; either way it went to them, and
  // only to them.
  EXPECT_LE(SpritePreparer::pending(), 1);
  for (int i = 0; i < 15000 && SpritePreparer::pending() > 0; ++i) SDL_Delay(2);
  std::vector<SpritePreparer::Finished> finished = SpritePreparer::TakeFinished();
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].id, knight->id());
  EXPECT_TRUE(SamePixels(finished[0].prepared.pixels, expected));
  SDL_FreeSurface(finished[0].prepared.pixels);
  // Loaded again, it is the same picture and is not queued twice.
  EXPECT_EQ(Sprite::Load("Sprites/Demo/knight"), knight);
  EXPECT_EQ(SpritePreparer::pending(), 0);
  SDL_FreeSurface(expected);
}

TEST_F(SpritePreparerTest, AtTheStartAPictureStillOnAWorkerIsDrawnAsNothingUntilItComes) {
  SDL_Surface* expected = DrawnHere("Sprites/Demo/backdrop");
  ASSERT_NE(expected, nullptr);
  Sprite::ClearCache();
  SpritePreparer::Start();
  Sprite::SetWaitForWorkers(false);
  Sprite::TakeMissedPixels();
  // Queued on a worker as it loads; asked for at once, it is rarely done yet.
  SpritePtr backdrop = Sprite::Load("Sprites/Demo/backdrop");
  ASSERT_NE(backdrop, nullptr);
  SDL_Surface* pixels = backdrop->Surface(false);
  if (!pixels) {
    EXPECT_TRUE(Sprite::TakeMissedPixels());
    EXPECT_EQ(backdrop->Surface(true), nullptr);  // its grey twin waits for it too
    EXPECT_TRUE(Sprite::TakeMissedPixels());
  }
  // It comes in without anyone waiting for it (30 s at most on a busy machine).
  for (int i = 0; i < 15000 && !pixels; ++i) {
    SDL_Delay(2);
    pixels = backdrop->Surface(false);
  }
  ASSERT_NE(pixels, nullptr);
  Sprite::TakeMissedPixels();  // the tries before it came
  EXPECT_EQ(backdrop->Surface(false), pixels);
  EXPECT_FALSE(Sprite::TakeMissedPixels());
  EXPECT_TRUE(SamePixels(pixels, expected));
  EXPECT_NE(backdrop->Surface(true), nullptr);
  Sprite::SetWaitForWorkers(true);
  // Waited for again, a picture has its pixels on first use.
  SpritePtr knight = Sprite::Load("Sprites/Demo/knight");
  ASSERT_NE(knight, nullptr);
  EXPECT_NE(knight->Surface(false), nullptr);
  EXPECT_FALSE(Sprite::TakeMissedPixels());
  SDL_FreeSurface(expected);
}

TEST_F(SpritePreparerTest, PixelsDroppedOnceUploadedComeBackTheSame) {
  SpritePtr knight = Sprite::Load("Sprites/Demo/knight");
  ASSERT_NE(knight, nullptr);
  SDL_Surface* before = SDL_DuplicateSurface(knight->Surface(false));
  auto renderer = Renderer::Offscreen(64, 64);
  ASSERT_NE(renderer, nullptr);
  SDL_Texture* texture = knight->Texture(renderer->sdl(), false);
  ASSERT_NE(texture, nullptr);
  knight->DropPixelsKeptInTextures();
  // The texture stays; the pixels come back from the SVG when asked for.
  EXPECT_EQ(knight->Texture(renderer->sdl(), false), texture);
  EXPECT_FALSE(knight->opaque());
  EXPECT_TRUE(SamePixels(knight->Surface(false), before));
  SDL_Surface* grey = knight->Surface(true);
  ASSERT_NE(grey, nullptr);
  EXPECT_EQ(grey->w, before->w);
  SDL_FreeSurface(before);

  // A picture made in memory has no file to come back from: it keeps its pixels.
  SpritePtr white = Sprite::White();
  ASSERT_NE(white->Texture(renderer->sdl(), false), nullptr);
  white->DropPixelsKeptInTextures();
  EXPECT_NE(white->Surface(false), nullptr);
}

// A window renderer's resized copy of a big SVG picture is drawn from the
// SVG on a worker, not resampled on the frame that first shows it: that
// frame goes without it, and the same frame is drawn again until it is there.
TEST_F(SpritePreparerTest, ABigResizedCopyComesFromAWorkerAndItsFrameIsDrawnAgain) {
  auto renderer = Renderer::Offscreen(540, 960);
  ASSERT_NE(renderer, nullptr);
  renderer->SetRedrawOnlyOnChange(true);
  SpritePtr backdrop = Sprite::Load("Sprites/Demo/backdrop");
  ASSERT_NE(backdrop, nullptr);
  ASSERT_NE(backdrop->Surface(false), nullptr);  // its own pixels are there: only the copy is left
  SpritePreparer::Start();
  constexpr std::uint32_t kMagenta = 0xFFFF00FFu;
  auto centre = [&] {
    std::uint32_t p = 0;
    SDL_Rect one{270, 480, 1, 1};
    SDL_RenderReadPixels(renderer->sdl(), &one, SDL_PIXELFORMAT_ARGB8888, &p, 4);
    return p;
  };
  auto frame = [&] {
    renderer->BeginFrame(Color(1, 0, 1, 1));
    renderer->DrawSprite(*backdrop, {0, 0, Renderer::kLogicalWidth, Renderer::kLogicalHeight});
    return renderer->EndFrame();
  };
  ASSERT_TRUE(frame());
  EXPECT_EQ(centre(), kMagenta);  // the copy is under way
  bool arrived = false;
  for (int i = 0; i < 1000 && !arrived; ++i) {
    ASSERT_TRUE(frame()) << "a frame that lacks a copy is drawn again";
    arrived = centre() != kMagenta;
    if (!arrived) SDL_Delay(5);
  }
  EXPECT_TRUE(arrived);
  EXPECT_FALSE(frame());  // complete: not drawn again
}

}  // namespace
