#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>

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

}  // namespace
