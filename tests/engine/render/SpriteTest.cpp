/*
 * Checks how sprites are loaded from paths, cached, turned grey and uploaded as textures. The path
 * cache is shared by the whole process, so a load may return a sprite from an earlier test unless
 * the cache is cleared first. Pixel checks go through SurfacePixel, whose values hold alpha in the
 * top byte, then red, green and blue.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "RenderTestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

// The pitch counts bytes, so the row offset is added to a byte pointer before the cast to 32-bit
// pixels. The caller must pass a surface with 4 bytes per pixel and coordinates inside it.
std::uint32_t SurfacePixel(const SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch)[x];
}

TEST(SpriteTest, LoadsDemoSvgAtItsOwnSize) {
  Sprite::ClearCache();
  SpritePtr knight = Sprite::Load("Sprites/Demo/knight");
  ASSERT_NE(knight, nullptr);
  EXPECT_EQ(knight->width(), 100);
  EXPECT_EQ(knight->height(), 120);
  EXPECT_FLOAT_EQ(knight->worldSize().x, 1.0f);
  EXPECT_FLOAT_EQ(knight->worldSize().y, 1.2f);
  EXPECT_FALSE(knight->opaque());  // the corners around the figure are transparent
  EXPECT_EQ(SurfacePixel(knight->Surface(false), 0, 0) >> 24, 0u);
  // The backdrop covers its whole field.
  SpritePtr backdrop = Sprite::Load("Sprites/Demo/backdrop");
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(backdrop->width(), 1080);
  EXPECT_EQ(backdrop->height(), 1920);
  EXPECT_TRUE(backdrop->opaque());
}

TEST(SpriteTest, MissingOrEscapingPathsGiveNull) {
  // The fifth path would lead back into the same folder if resolved, yet it gives null too.
  for (const char* path : {"Sprites/Demo/nothing", "", "../Resources/Sprites/Demo/knight", "/etc/passwd",
                           "Sprites/../Sprites/Demo/knight", "Sprites\\Demo\\knight"}) {
    EXPECT_EQ(Sprite::Load(path), nullptr) << path;
  }
}

TEST(SpriteTest, LoadsAreCachedByPathUntilCleared) {
  SpritePtr a = Sprite::Load("Sprites/Demo/slime");
  SpritePtr b = Sprite::Load("Sprites/Demo/slime");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a.get(), b.get());
  Sprite::ClearCache();
  SpritePtr c = Sprite::Load("Sprites/Demo/slime");
  // The old sprite is still held by a and b, so a new one cannot reuse its address and comparing
  // pointers is meaningful.
  EXPECT_NE(c.get(), a.get());
  EXPECT_NE(c->id(), a->id());
  // The old one stays usable for whoever holds it.
  EXPECT_EQ(a->width(), c->width());
}

TEST(SpriteTest, SvgIsPreferredOverPngAndPngLoads) {
  rendertest::TestSprites files;
  SpritePtr both = Sprite::Load("Test/both");
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(both->width(), 20);  // the SVG, not the 100×100 PNG
  EXPECT_EQ(SurfacePixel(both->Surface(false), 5, 5), 0xFF00FF00u);
  SpritePtr red = Sprite::Load("Test/red");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->width(), 100);
  EXPECT_TRUE(red->opaque());
  EXPECT_EQ(SurfacePixel(red->Surface(false), 50, 50), rendertest::TestSprites::kRed);
}

TEST(SpriteTest, GreyTwinHasLuminanceAndKeepsAlpha) {
  SpritePtr slime = Sprite::Load("Sprites/Demo/slime");
  ASSERT_NE(slime, nullptr);
  const SDL_Surface* colour = slime->Surface(false);
  const SDL_Surface* grey = slime->Surface(true);
  ASSERT_NE(grey, nullptr);
  EXPECT_EQ(grey, slime->Surface(true));  // made once
  int coloured = 0;
  // Looks at every third pixel in both directions; the first mismatch ends the test, since the
  // checks inside are fatal.
  for (int y = 0; y < grey->h; y += 3) {
    for (int x = 0; x < grey->w; x += 3) {
      const std::uint32_t c = SurfacePixel(colour, x, y), g = SurfacePixel(grey, x, y);
      ASSERT_EQ(c >> 24, g >> 24) << x << "," << y;
      const int r = (g >> 16) & 0xFF, gg = (g >> 8) & 0xFF, b = g & 0xFF;
      ASSERT_TRUE(r == gg && gg == b) << x << "," << y;
      const double lum = 0.299 * ((c >> 16) & 0xFF) + 0.587 * ((c >> 8) & 0xFF) + 0.114 * (c & 0xFF);
      // The weights add up to 1, so white stays 255. Pure green gives 0.587 × 255 = 149.7, and the
      // tolerance of 1 accepts 149 as well as 150.
      ASSERT_NEAR(r, lum, 1.0);
      // A picture that was already grey would pass the checks above, so pixels with differing red
      // and green are counted.
      if (((c >> 16) & 0xFF) != ((c >> 8) & 0xFF)) ++coloured;
    }
  }
  EXPECT_GT(coloured, 100);  // the sample did look at the green body
}

TEST(SpriteTest, SizedSvgKeepsItsWorldSize) {
  // Twice the file's 100 × 120 pixels, but still 1 × 1.2 world units: the detail grows, not the
  // size in the scene.
  SpritePtr big = Sprite::LoadSized("Sprites/Demo/knight", 200, 240);
  SpritePtr plain = Sprite::Load("Sprites/Demo/knight");
  ASSERT_NE(big, nullptr);
  // The plain load comes second and must still give a sprite of its own, not the larger one loaded
  // just before from the same path.
  EXPECT_NE(big.get(), plain.get());
  EXPECT_EQ(big->width(), 200);
  EXPECT_EQ(big->height(), 240);
  EXPECT_FLOAT_EQ(big->worldSize().x, plain->worldSize().x);
  EXPECT_FLOAT_EQ(big->worldSize().y, plain->worldSize().y);
}

TEST(SpriteTest, TexturesFollowTheRendererAndSurviveItsEnd) {
  SpritePtr knight = Sprite::Load("Sprites/Demo/knight");
  ASSERT_NE(knight, nullptr);
  auto first = Renderer::Offscreen(108, 192);
  ASSERT_NE(first, nullptr);
  SDL_Texture* t1 = knight->Texture(first->sdl(), false);
  ASSERT_NE(t1, nullptr);
  EXPECT_EQ(knight->Texture(first->sdl(), false), t1);
  // The grey twin has a separate texture on the same renderer.
  EXPECT_NE(knight->Texture(first->sdl(), true), t1);
  first.reset();  // its textures go with it; the sprite must not touch them again
  auto second = Renderer::Offscreen(108, 192);
  SDL_Texture* t2 = knight->Texture(second->sdl(), false);
  ASSERT_NE(t2, nullptr);
  int w = 0, h = 0;
  // SDL may place the new texture at the old address, so a comparison of t2 with t1 would prove
  // nothing. Asking SDL for the size shows that t2 is a live texture.
  ASSERT_EQ(SDL_QueryTexture(t2, nullptr, nullptr, &w, &h), 0);
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 120);
}

TEST(SpriteTest, WhiteIsASolidUnitSquare) {
  SpritePtr white = Sprite::White();
  ASSERT_NE(white, nullptr);
  EXPECT_EQ(white.get(), Sprite::White().get());
  EXPECT_TRUE(white->solidWhite());
  EXPECT_TRUE(white->opaque());
  EXPECT_FLOAT_EQ(white->worldSize().x, 1.0f);
}

}  // namespace
