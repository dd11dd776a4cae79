#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "RenderTestSupport.h"
#include "engine/render/Renderer.h"

namespace {

// A screen's texts fade with their group: the glyphs and the outline both
// take the group's alpha. Each text is drawn into pixels once and blended
// with the falling alpha, not rasterised again on every frame of the fade.
TEST(TextFade, AFadingTextIsRasterisedOnce) {
  struct Case {
    const char* what;
    float glyphAlpha, outlineAlpha;
  };
  const Case cases[] = {
      {"no outline", 1.0f, 0.0f},
      {"opaque outline", 1.0f, 1.0f},
      {"outline at 0.9 (half a step of 255)", 1.0f, 0.9f},
      {"outline stronger than the glyphs", 0.5f, 1.0f},
      {"both translucent", 0.75f, 0.35f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto renderer = engine::Renderer::Offscreen(540, 960);
    ASSERT_NE(renderer, nullptr);
    engine::TextStyle style;
    style.fontSize = 48;
    style.outline = engine::Color(0.03f, 0.02f, 0.05f, c.outlineAlpha);
    for (int frame = 0; frame <= 30; ++frame) {
      const float group = 1.0f - static_cast<float>(frame) / 31.0f;
      engine::TextStyle faded = style;
      faded.color.a = c.glyphAlpha * group;
      faded.outline.a = c.outlineAlpha * group;
      renderer->BeginFrame(engine::Color::black());
      renderer->DrawText("Warriors", {0, 0, 1080, 200}, faded);
      renderer->EndFrame();
    }
    EXPECT_EQ(renderer->textsRasterised(), 1u);
  }
}

// The brightest pixel of a text drawn on black.
std::uint32_t Brightest(engine::Renderer& r) {
  std::uint32_t best = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 540; ++x) best = std::max(best, rendertest::PixelAt(r, x, y) & 0xFFu);
  }
  return best;
}

// What a faded text shows: its glyphs at the glyphs' alpha and its outline
// at the outline's, each once (an outline faded twice over would show at
// the square of the group's alpha).
TEST(TextFade, GlyphsAndOutlineShowAtTheirOwnAlpha) {
  struct Case {
    const char* what;
    engine::Color glyphs, outline;
    float expected;  // of full brightness
  };
  const Case cases[] = {
      {"white glyphs at half", {1, 1, 1, 0.5f}, {0, 0, 0, 0}, 0.5f},
      {"white outline at half around black glyphs", {0, 0, 0, 0.5f}, {1, 1, 1, 0.5f}, 0.5f},
      {"white outline at a fifth", {0, 0, 0, 0.2f}, {1, 1, 1, 0.2f}, 0.2f},
      {"white outline at 0.6 around glyphs at 0.3", {0, 0, 0, 0.3f}, {1, 1, 1, 0.6f}, 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto renderer = engine::Renderer::Offscreen(540, 960);
    ASSERT_NE(renderer, nullptr);
    engine::TextStyle style;
    style.fontSize = 80;
    style.bold = true;
    style.color = c.glyphs;
    style.outline = c.outline;
    renderer->BeginFrame(engine::Color::black());
    renderer->DrawText("HOLD", {0, 0, 1080, 200}, style);
    const int got = static_cast<int>(Brightest(*renderer));
    renderer->EndFrame();
    EXPECT_NEAR(got, c.expected * 255, 6);
  }
}

}  // namespace
