#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>

#include "RenderTestSupport.h"
#include "engine/render/Renderer.h"

namespace {

// A font file of its own changes what a text is laid out and drawn with:
// DejaVu has no Chinese glyphs, the CJK font does, so the same words come
// out at other widths; a missing file is reported and draws nothing.
TEST(TextFont, AFontFileOfItsOwnReplacesTheUiFont) {
  const std::string cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  if (!std::filesystem::exists(cjk)) GTEST_SKIP() << "fonts-wqy-microhei is not installed";
  auto renderer = engine::Renderer::Offscreen(540, 960);
  ASSERT_NE(renderer, nullptr);

  engine::TextStyle ui;
  ui.fontSize = 40;
  engine::TextStyle chinese = ui;
  chinese.font = cjk;
  const std::string words = "宝箱已准备好";
  const engine::Vector2 withUi = renderer->MeasureText(words, ui);
  const engine::Vector2 withCjk = renderer->MeasureText(words, chinese);
  EXPECT_GT(withCjk.x, 0);
  EXPECT_NE(withUi.x, withCjk.x);

  engine::TextStyle missing = ui;
  missing.font = "/nonexistent/font.ttf";
  EXPECT_EQ(renderer->MeasureText(words, missing).x, 0);
}

// One face serves every size of a font: a text drawn after the face was set
// to other sizes (and outlines) in between has the same pixels and the same
// measure as on a renderer that never drew anything else.
TEST(TextFont, SizesSetInTurnDrawAsAFreshFace) {
  auto Draw = [](engine::Renderer& r, const engine::TextStyle& style) {
    r.BeginFrame(engine::Color::black());
    r.DrawText("Level 12 ready", {0, 0, 1080, 400}, style);
    r.EndFrame();
  };
  auto Shot = [](engine::Renderer& r) {
    std::string pixels;
    for (int y = 0; y < 200; y += 2) {
      for (int x = 0; x < 540; x += 2) pixels += std::to_string(rendertest::PixelAt(r, x, y)) + ",";
    }
    return pixels;
  };
  engine::TextStyle asked;
  asked.fontSize = 44;
  asked.bold = true;
  asked.outline = engine::Color(0, 0, 0, 1);
  auto fresh = engine::Renderer::Offscreen(540, 960);
  ASSERT_NE(fresh, nullptr);
  const engine::Vector2 freshSize = fresh->MeasureText("Level 12 ready", asked, 500);
  Draw(*fresh, asked);
  const std::string expected = Shot(*fresh);

  auto used = engine::Renderer::Offscreen(540, 960);
  ASSERT_NE(used, nullptr);
  for (float size : {20.0f, 70.0f, 31.5f}) {
    engine::TextStyle other = asked;
    other.fontSize = size;
    Draw(*used, other);
    used->MeasureText("something else", other, 300);
  }
  EXPECT_EQ(used->MeasureText("Level 12 ready", asked, 500), freshSize);
  Draw(*used, asked);
  EXPECT_EQ(Shot(*used), expected);
}

}  // namespace
