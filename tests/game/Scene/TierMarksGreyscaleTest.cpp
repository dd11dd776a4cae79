#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "support/RenderedPixels.h"

namespace {

// The warriors tab as a player sees it, turned into greys: the tier of each
// deck card must still be told apart, by the mark on the card.
class TierMarksGreyscale : public GameSceneFixture {
 protected:
  // The grey levels (0..255, Rec. 601 luma) of a canvas rect of the surface.
  static std::vector<double> Greys(SDL_Surface* surface, const engine::Rect& r) {
    std::vector<double> greys;
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y) {
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
        if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) continue;
        const std::uint32_t argb = *reinterpret_cast<const std::uint32_t*>(pixels + y * surface->pitch + x * 4);
        const double red = (argb >> 16) & 0xFF, green = (argb >> 8) & 0xFF, blue = argb & 0xFF;
        greys.push_back(0.299 * red + 0.587 * green + 0.114 * blue);
      }
    }
    return greys;
  }
  static double MeanDifference(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) sum += std::fabs(a[i] - b[i]);
    return n ? sum / static_cast<double>(n) : 0;
  }
  static double Spread(const std::vector<double>& a) {
    double mean = 0;
    for (double v : a) mean += v;
    mean /= static_cast<double>(a.size());
    double var = 0;
    for (double v : a) var += (v - mean) * (v - mean);
    return std::sqrt(var / static_cast<double>(a.size()));
  }
  engine::Rect MarkOf(const std::string& cell) {
    for (const auto& o : scene().objects()) {
      if (o->name() != cell || !o->activeInHierarchy()) continue;
      if (engine::Transform* mark = o->transform().FindDeep("TierMark")) {
        return engine::RectTransform::Of(mark->gameObject())->worldRect();
      }
    }
    ADD_FAILURE() << "no shown card " << cell << " with a tier mark";
    return {};
  }
};

TEST_F(TierMarksGreyscale, TheDecksTiersDifferInGreyByTheirMarks) {
  auto renderer = engine::Renderer::Offscreen(1080, 1920);
  ASSERT_NE(renderer, nullptr);
  PresetTutorialDone();
  Launch();
  Tap("UpgradeSectionButton");
  RunFor(1);
  renderer->BeginFrame(engine::Color::black());
  engine::WorldRenderer::Draw(scene(), *renderer);
  engine::CanvasRenderer::Draw(scene(), *renderer);
  SDL_Surface* shot = test_support::ReadBack(*renderer);
  ASSERT_NE(shot, nullptr);

  const std::vector<std::string> cells{"warrior_1_common", "warrior_1_rare", "warrior_1_epic"};
  std::vector<std::vector<double>> marks;
  for (const std::string& cell : cells) {
    marks.push_back(Greys(shot, MarkOf(cell)));
    ASSERT_FALSE(marks.back().empty()) << cell;
    // The mark stands out from its badge: ink and parchment, not one grey.
    EXPECT_GT(Spread(marks.back()), 25) << cell;
  }
  // Each pair of tiers looks different in grey where the mark is.
  for (size_t a = 0; a < marks.size(); ++a) {
    for (size_t b = a + 1; b < marks.size(); ++b) {
      EXPECT_GT(MeanDifference(marks[a], marks[b]), 8) << cells[a] << " against " << cells[b];
    }
  }
  SDL_FreeSurface(shot);
  renderer->EndFrame();
}

}  // namespace
