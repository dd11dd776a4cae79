#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "Scripts/MainMenuUI/BattleMenuController.h"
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
  // The shown tier marks below the shown objects of that name, in scene order.
  std::vector<engine::Rect> ShownMarksIn(const std::string& name) {
    std::vector<engine::Rect> marks;
    for (const auto& o : scene().objects()) {
      if (o->name() != name || !o->activeInHierarchy() || o->destroyPending()) continue;
      engine::Transform* mark = o->transform().FindDeep("TierMark");
      if (mark && mark->gameObject().activeInHierarchy()) {
        marks.push_back(engine::RectTransform::Of(mark->gameObject())->worldRect());
      }
    }
    return marks;
  }

  // The screen as it stands, drawn offscreen; null (with a failure) when it cannot be.
  SDL_Surface* Shot() {
    if (!renderer_) {
      ADD_FAILURE() << "no offscreen renderer";
      return nullptr;
    }
    renderer_->BeginFrame(engine::Color::black());
    engine::WorldRenderer::Draw(scene(), *renderer_);
    engine::CanvasRenderer::Draw(scene(), *renderer_);
    SDL_Surface* shot = test_support::ReadBack(*renderer_);
    renderer_->EndFrame();
    EXPECT_NE(shot, nullptr);
    return shot;
  }

  // Each mark stands out from its badge (ink and parchment, not one grey),
  // and each pair of marks of different tiers looks different in grey.
  static void ExpectMarksTellTiersApart(SDL_Surface* shot, const std::vector<engine::Rect>& rects,
                                        const std::vector<std::string>& names) {
    std::vector<std::vector<double>> marks;
    for (size_t i = 0; i < rects.size(); ++i) {
      marks.push_back(Greys(shot, rects[i]));
      ASSERT_FALSE(marks.back().empty()) << names[i];
      EXPECT_GT(Spread(marks.back()), 25) << names[i];
    }
    for (size_t a = 0; a < marks.size(); ++a) {
      for (size_t b = a + 1; b < marks.size(); ++b) {
        EXPECT_GT(MeanDifference(marks[a], marks[b]), 8) << names[a] << " against " << names[b];
      }
    }
  }

  // Made before the scene, as a window's renderer is: the texts lay out with its fonts.
  void SetUp() override {
    GameSceneFixture::SetUp();
    renderer_ = engine::Renderer::Offscreen(1080, 1920);
  }
  void TearDown() override {
    renderer_.reset();
    GameSceneFixture::TearDown();
  }

 private:
  std::unique_ptr<engine::Renderer> renderer_;
};

TEST_F(TierMarksGreyscale, TheDecksTiersDifferInGreyByTheirMarks) {
  PresetTutorialDone();
  Launch();
  Tap("UpgradeSectionButton");
  RunFor(1);
  SDL_Surface* shot = Shot();
  ASSERT_NE(shot, nullptr);
  const std::vector<std::string> cells{"warrior_1_common", "warrior_1_rare", "warrior_1_epic"};
  std::vector<engine::Rect> marks;
  for (const std::string& cell : cells) marks.push_back(MarkOf(cell));
  ExpectMarksTellTiersApart(shot, marks, cells);
  SDL_FreeSurface(shot);
}

// The prize reveal: the chest on stage wears its mark, and on the summary
// page each card prize wears its tier's mark, the coins none.
TEST_F(TierMarksGreyscale, TheRevealSummarysCardsDifferInGreyByTheirMarks) {
  double now = kWallClock;
  engine::Time::SetWallSource([&now] { return now; });
  PresetTutorialDone();
  Launch();
  gm().SetNextRiggedChest(GameManager::ChestType::Epic, {{"coins", 100},
                                                        {"warrior_1_common", 3},
                                                        {"warrior_1_rare", 2},
                                                        {"warrior_1_epic", 1}});
  ASSERT_TRUE(gm().AddChest());
  gm().StartChestTimer(0);
  now += 24 * 3600;
  scene().FindObjectOfType<MainMenuUI::BattleMenuController>(true)->PopulateChests();
  Frames(2);
  Tap("ChestSlot_0");
  RunFor(1);
  // The chest on stage wears the mark of its type.
  const std::vector<engine::Rect> chestMark = ShownMarksIn("ChestHolder");
  ASSERT_EQ(chestMark.size(), 1u);
  SDL_Surface* stage = Shot();
  ASSERT_NE(stage, nullptr);
  ExpectMarksTellTiersApart(stage, chestMark, {"Epic chest"});
  SDL_FreeSurface(stage);
  for (int prize = 0; prize < 4; ++prize) {
    RunFor(1.5f);
    Tap("NextPrizeArea");
  }
  RunFor(3);
  ASSERT_NE(ShownAt("FinalSummaryParent/Close_Button"), nullptr) << "the summary page shows";
  const std::vector<engine::Rect> marks = ShownMarksIn("SummaryCell");
  ASSERT_EQ(marks.size(), 3u) << "one mark per card prize, none on the coins";
  SDL_Surface* shot = Shot();
  ASSERT_NE(shot, nullptr);
  ExpectMarksTellTiersApart(shot, marks, {"Common card", "Rare card", "Epic card"});
  SDL_FreeSurface(shot);
}

// The summon's result card, for the moment it shows the drawn warrior.
TEST_F(TierMarksGreyscale, TheSummonsResultCardWearsAMarkThatReadsInGrey) {
  PresetTutorialDone();
  Launch();
  Tap("BattleButton");
  RunFor(2);
  gm().SetCurrentFood(gm().hireWarriorCost());
  Tap("SummonButton");
  RunUntil([this] { return !ShownMarksIn("HireWarriorSlotImage").empty(); }, 1);
  const std::vector<engine::Rect> marks = ShownMarksIn("HireWarriorSlotImage");
  ASSERT_EQ(marks.size(), 1u) << "the result shows its mark";
  SDL_Surface* shot = Shot();
  ASSERT_NE(shot, nullptr);
  ExpectMarksTellTiersApart(shot, marks, {"summon result"});
  SDL_FreeSurface(shot);
}

}  // namespace
