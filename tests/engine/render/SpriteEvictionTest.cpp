#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/platform/Resources.h"
#include "engine/render/RasterBudget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpritePreparer.h"
#include "support/RenderedPixels.h"

using namespace engine;

namespace {

using test_support::ReadBack;
using test_support::SamePixels;

// One colour everywhere (the clear colour where nothing was drawn).
bool AllOneColour(const SDL_Surface* s, std::uint32_t argb) {
  for (int y = 0; y < s->h; ++y) {
    const auto* bytes = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    const auto* row = reinterpret_cast<const std::uint32_t*>(bytes);
    for (int x = 0; x < s->w; ++x) {
      if (row[x] != argb) return false;
    }
  }
  return true;
}

// Where a picture lands at exactly its raster's size on a 540×960 output
// (half the logical canvas): drawn there, its own pixels are copied.
Rect AtRasterSize(const Sprite& s, float x, float y) {
  return {x, y, 2.0f * static_cast<float>(s.rasterWidth()), 2.0f * static_cast<float>(s.rasterHeight())};
}

class SpriteEvictionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Sprite::ClearCache();
    savedBudget_ = Sprite::budget().maxBytes();
  }
  void TearDown() override {
    SpritePreparer::Stop();
    Sprite::budget().SetMaxBytes(savedBudget_);
    Sprite::ClearCache();
  }
  std::size_t savedBudget_ = 0;
};

TEST_F(SpriteEvictionTest, AnEvictedPictureComesBackWithTheSamePixels) {
  SpritePtr knight = Sprite::Load("Sprites/Demo/knight");
  ASSERT_NE(knight, nullptr);
  SDL_Surface* before = SDL_DuplicateSurface(knight->Surface(false));
  ASSERT_NE(before, nullptr);
  ASSERT_NE(knight->Surface(true), nullptr);  // the grey twin goes too
  EXPECT_EQ(knight->heldBytes(), 2u * before->w * before->h * 4);
  EXPECT_TRUE(Sprite::budget().holds(knight->id()));

  ASSERT_TRUE(knight->EvictPixels());
  EXPECT_TRUE(knight->pixelsAway());
  EXPECT_EQ(knight->heldBytes(), 0u);
  EXPECT_FALSE(Sprite::budget().holds(knight->id()));
  EXPECT_FALSE(knight->EvictPixels());  // nothing left to free
  // What the game measures with stays known without the pixels.
  EXPECT_EQ(knight->rasterWidth(), before->w);
  EXPECT_FALSE(knight->opaque());
  EXPECT_TRUE(knight->pixelsAway());

  // Without the workers, the pixels are drawn again as soon as they are needed.
  EXPECT_TRUE(SamePixels(knight->Surface(false), before));
  EXPECT_FALSE(knight->pixelsAway());

  // Drawn through a renderer after an eviction, the picture looks as before.
  auto renderer = Renderer::Offscreen(540, 960);
  ASSERT_NE(renderer, nullptr);
  auto drawn = [&] {
    renderer->BeginFrame(Color::black());
    renderer->DrawSprite(*knight, AtRasterSize(*knight, 100, 300), Color{1, 0.5f, 0.5f, 0.8f});
    return ReadBack(*renderer);
  };
  SDL_Surface* first = drawn();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(AllOneColour(first, 0xFF000000u));
  ASSERT_TRUE(knight->EvictPixels());
  SDL_Surface* again = drawn();
  EXPECT_TRUE(SamePixels(first, again));
  SDL_FreeSurface(first);
  SDL_FreeSurface(again);
  SDL_FreeSurface(before);

  // A picture made in memory has no file to come back from: it keeps its pixels.
  SpritePtr white = Sprite::White();
  EXPECT_FALSE(white->EvictPixels());
  EXPECT_NE(white->Surface(false), nullptr);
}

TEST_F(SpriteEvictionTest, ABigPictureComesBackFromAWorkerWithoutWaitingOnTheFrame) {
  SpritePtr backdrop = Sprite::Load("Sprites/Demo/backdrop");
  ASSERT_NE(backdrop, nullptr);
  SDL_Surface* before = SDL_DuplicateSurface(backdrop->Surface(false));
  ASSERT_NE(before, nullptr);
  ASSERT_GE(static_cast<long>(before->w) * before->h, Sprite::kEvictBigPixels);
  auto renderer = Renderer::Offscreen(before->w, before->h);
  ASSERT_NE(renderer, nullptr);
  const Rect all{0, 0, static_cast<float>(Renderer::kLogicalWidth), static_cast<float>(Renderer::kLogicalHeight)};
  auto drawn = [&] {
    renderer->BeginFrame(Color::black());
    renderer->DrawSprite(*backdrop, all);
    SDL_Surface* shot = ReadBack(*renderer);
    Sprite::KeepWithinBudget();
    return shot;
  };

  SDL_Surface* expected = drawn();
  ASSERT_NE(expected, nullptr);
  SpritePreparer::Start();
  ASSERT_TRUE(backdrop->EvictPixels());
  // The frame that needs it goes on without it: the picture is missing there.
  EXPECT_EQ(backdrop->Surface(false), nullptr);
  SDL_Surface* gap = drawn();
  ASSERT_NE(gap, nullptr);
  EXPECT_TRUE(AllOneColour(gap, 0xFF000000u));
  SDL_FreeSurface(gap);
  // A later frame finds it ready (a busy machine may take long: 30 s at most).
  for (int i = 0; i < 15000 && backdrop->pixelsAway(); ++i) {
    SDL_Delay(2);
    Sprite::KeepWithinBudget();
  }
  EXPECT_FALSE(backdrop->pixelsAway());
  EXPECT_TRUE(SamePixels(backdrop->Surface(false), before));
  SDL_Surface* back = drawn();
  EXPECT_TRUE(SamePixels(back, expected));
  SDL_FreeSurface(back);
  SDL_FreeSurface(expected);
  SDL_FreeSurface(before);
}

TEST_F(SpriteEvictionTest, OverTheBudgetWhatWasNotDrawnInTheFrameIsFreed) {
  SpritePtr knight = Sprite::Load("Sprites/Demo/knight");
  SpritePtr slime = Sprite::Load("Sprites/Demo/slime");
  ASSERT_TRUE(knight && slime);
  auto renderer = Renderer::Offscreen(540, 960);
  ASSERT_NE(renderer, nullptr);
  SpritePreparer::Start();
  auto frame = [&](bool withSlime) {
    renderer->BeginFrame(Color::black());
    renderer->DrawSprite(*knight, AtRasterSize(*knight, 100, 100));
    if (withSlime) renderer->DrawSprite(*slime, AtRasterSize(*slime, 500, 100));
    renderer->EndFrame();
    Sprite::KeepWithinBudget();
  };
  frame(true);
  ASSERT_FALSE(knight->pixelsAway());
  ASSERT_FALSE(slime->pixelsAway());
  // Room for one of them only: the one not drawn goes once it has not been
  // drawn for the kept frames (a picture shown now and then is not thrashed).
  Sprite::budget().SetMaxBytes(knight->heldBytes());
  for (std::uint64_t i = 0; i < Sprite::kKeepDrawnFrames; ++i) frame(false);
  EXPECT_FALSE(slime->pixelsAway());
  frame(false);
  EXPECT_FALSE(knight->pixelsAway());
  EXPECT_TRUE(slime->pixelsAway());
  EXPECT_EQ(slime->heldBytes(), 0u);
  EXPECT_LE(Sprite::budget().bytes(), Sprite::budget().maxBytes());
  // Both drawn in one frame stay, over the budget, until one is not drawn.
  frame(true);
  frame(true);
  EXPECT_FALSE(knight->pixelsAway());
  EXPECT_FALSE(slime->pixelsAway());
  EXPECT_GT(Sprite::budget().bytes(), Sprite::budget().maxBytes());
}

TEST_F(SpriteEvictionTest, ACopyAtAnotherSizeCountsWithItsPictureAndGoesWithIt) {
  SpritePtr knight = Sprite::Load("Sprites/Demo/knight");
  ASSERT_NE(knight, nullptr);
  auto renderer = Renderer::Offscreen(540, 960);
  ASSERT_NE(renderer, nullptr);
  SpritePreparer::Start();
  // Half its raster's size: the software path draws a ready-sized copy.
  const Rect half{100, 100, static_cast<float>(knight->rasterWidth()), static_cast<float>(knight->rasterHeight())};
  auto frame = [&](bool drawn) {
    renderer->BeginFrame(Color::black());
    if (drawn) renderer->DrawSprite(*knight, half);
    SDL_Surface* shot = ReadBack(*renderer);
    renderer->EndFrame();
    Renderer::KeepPicturesWithinBudget();
    return shot;
  };
  SDL_Surface* first = frame(true);
  const std::size_t copyBytes = static_cast<std::size_t>(knight->rasterWidth() / 2) * (knight->rasterHeight() / 2) * 4;
  EXPECT_EQ(Sprite::budget().bytes(), knight->heldBytes() + copyBytes);
  Sprite::budget().SetMaxBytes(0);
  for (std::uint64_t i = 0; i <= Sprite::kKeepDrawnFrames; ++i) SDL_FreeSurface(frame(false));
  EXPECT_TRUE(knight->pixelsAway());
  EXPECT_EQ(Sprite::budget().bytes(), 0u);
  // The copy went with it: drawing at that size needs the pixels again,
  // and the picture looks as it did.
  Sprite::budget().SetMaxBytes(savedBudget_);
  SDL_Surface* again = frame(true);
  EXPECT_FALSE(knight->pixelsAway());
  EXPECT_TRUE(SamePixels(first, again));
  SDL_FreeSurface(first);
  SDL_FreeSurface(again);
}

TEST_F(SpriteEvictionTest, TheCopiesOfAPictureThatKeepsItsPixelsCountAndGoAlone) {
  // A middle-sized picture keeps its own pixels; its copies at other sizes
  // are within the budget all the same.
  const auto dir = std::filesystem::temp_directory_path() / ("mergekeep_copies_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Test");
  std::ofstream(dir / "Test/panel.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='300' height='300'>"
                                           "<rect width='300' height='300' fill='#336699'/>"
                                           "<circle cx='150' cy='150' r='90' fill='#ffcc00'/></svg>";
  const auto previous = Resources::root();
  Resources::SetRoot(dir);
  Sprite::ClearCache();
  SpritePtr panel = Sprite::Load("Test/panel");
  ASSERT_NE(panel, nullptr);
  auto renderer = Renderer::Offscreen(540, 960);
  ASSERT_NE(renderer, nullptr);
  SpritePreparer::Start();
  // Drawn at half its raster's size and at a quarter: two copies.
  auto frame = [&](bool drawn) {
    renderer->BeginFrame(Color::black());
    if (drawn) {
      renderer->DrawSprite(*panel, {100, 100, 300, 300});
      renderer->DrawSprite(*panel, {500, 100, 150, 150});
    }
    SDL_Surface* shot = ReadBack(*renderer);
    renderer->EndFrame();
    Renderer::KeepPicturesWithinBudget();
    return shot;
  };
  SDL_Surface* first = frame(true);
  ASSERT_NE(first, nullptr);
  ASSERT_FALSE(panel->evictable());
  const std::size_t held = panel->heldBytes();
  const std::size_t copies = (150u * 150u + 75u * 75u) * 4u;
  EXPECT_TRUE(Sprite::budget().holds(Sprite::CopiesKey(panel->id())));
  EXPECT_FALSE(Sprite::budget().holds(panel->id()));
  EXPECT_EQ(Sprite::budget().bytes(), copies);

  // Over the budget, copies drawn in the kept frames stay; then they go, and the picture's pixels stay.
  Sprite::budget().SetMaxBytes(0);
  for (std::uint64_t i = 0; i < Sprite::kKeepDrawnFrames; ++i) SDL_FreeSurface(frame(i % 2 == 0));
  EXPECT_TRUE(Sprite::budget().holds(Sprite::CopiesKey(panel->id())));
  for (std::uint64_t i = 0; i <= Sprite::kKeepDrawnFrames; ++i) SDL_FreeSurface(frame(false));
  EXPECT_FALSE(Sprite::budget().holds(Sprite::CopiesKey(panel->id())));
  EXPECT_EQ(Sprite::budget().bytes(), 0u);
  EXPECT_FALSE(panel->pixelsAway());
  EXPECT_EQ(panel->heldBytes(), held);

  // Drawn again, the copies are made again from its pixels and look as before.
  Sprite::budget().SetMaxBytes(savedBudget_);
  SDL_Surface* again = frame(true);
  EXPECT_TRUE(SamePixels(first, again));
  EXPECT_EQ(Sprite::budget().bytes(), copies);
  SDL_FreeSurface(first);
  SDL_FreeSurface(again);
  // A picture that goes takes its copies' entry with it.
  const std::uint64_t key = Sprite::CopiesKey(panel->id());
  renderer.reset();
  panel.reset();
  Resources::SetRoot(previous);
  Sprite::ClearCache();
  EXPECT_FALSE(Sprite::budget().holds(key));
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

TEST_F(SpriteEvictionTest, AMiddleSizedPictureIsKept) {
  // Too big to rasterise again within a frame, too small to be worth a gap.
  const auto dir = std::filesystem::temp_directory_path() / ("mergekeep_evict_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Test");
  std::ofstream(dir / "Test/panel.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='300' height='300'>"
                                           "<rect width='300' height='300' fill='#336699'/></svg>";
  const auto previous = Resources::root();
  Resources::SetRoot(dir);
  Sprite::ClearCache();
  SpritePtr panel = Sprite::Load("Test/panel");
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->Surface(false), nullptr);
  EXPECT_FALSE(panel->evictable());
  EXPECT_FALSE(panel->EvictPixels());
  EXPECT_FALSE(panel->pixelsAway());
  EXPECT_FALSE(Sprite::budget().holds(panel->id()));
  panel.reset();
  Resources::SetRoot(previous);
  Sprite::ClearCache();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
