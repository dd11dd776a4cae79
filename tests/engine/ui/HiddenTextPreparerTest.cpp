#include <gtest/gtest.h>

#include <memory>

#include "UiFixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/HiddenTextPreparer.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::UIFactory;

namespace {

// A shown label and a closed popup with three texts (one of them below an
// inactive child of its own), on a software renderer that drew a frame.
class HiddenTextPreparerTest : public UiFixture {
 protected:
  HiddenTextPreparerTest() : renderer(engine::Renderer::Offscreen(540, 960)) {
    UIFactory::CreateText(root(), "Shown", {0, 0, 1080, 100}, "Battle", 48);
    popup = Box(root(), "Popup", {100, 400, 880, 900});
    popup->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    UIFactory::CreateText(popup, "Title", {0, 0, 880, 120}, "Level up", 64);
    UIFactory::CreateText(popup, "Body", {0, 150, 880, 400}, "Attack +2, health +40, three more cards", 40);
    engine::GameObject* deeper = Box(popup, "Deeper", {0, 600, 880, 200});
    UIFactory::CreateText(deeper, "Price", {0, 0, 880, 200}, "150", 56);
    deeper->SetActive(false);
    popup->SetActive(false);
    DrawFrame();
  }
  void DrawFrame() {
    renderer->BeginFrame(Color::black());
    engine::CanvasRenderer::Draw(scene, *renderer);
    renderer->EndFrame();
  }

  std::unique_ptr<engine::Renderer> renderer;
  engine::GameObject* popup = nullptr;
};

// Between frames the closed popup's texts are rasterised, and the frame
// that opens it (its texts at the group's alpha) rasterises none.
TEST_F(HiddenTextPreparerTest, AClosedPopupsTextsAreReadyWhenItOpens) {
  ASSERT_TRUE(renderer);
  const std::uint64_t shown = renderer->textsRasterised();
  EXPECT_EQ(shown, 1u);
  engine::HiddenTextPreparer preparer;
  EXPECT_EQ(preparer.Step(scene, *renderer, 1.0), 3);
  EXPECT_EQ(renderer->textsRasterised(), shown + 3);

  popup->SetActive(true);
  popup->transform().Find("Deeper")->gameObject().SetActive(true);
  DrawFrame();
  EXPECT_EQ(renderer->textsRasterised(), shown + 3);
}

// The work is spread over steps by their budget, goes on where it stopped,
// skips a text destroyed meanwhile, and starts over only after a pause.
TEST_F(HiddenTextPreparerTest, StepsShareTheWorkAndPassesComeBackLater) {
  ASSERT_TRUE(renderer);
  engine::HiddenTextPreparer preparer;
  EXPECT_EQ(preparer.Step(scene, *renderer, 0.0), 0);
  EXPECT_EQ(preparer.found(), 3u);
  scene.Destroy(&popup->transform().Find("Title")->gameObject());
  Frame();
  EXPECT_EQ(preparer.Step(scene, *renderer, 1.0), 2);
  for (int step = 0; step < engine::HiddenTextPreparer::kStepsBetweenPasses; ++step) {
    EXPECT_EQ(preparer.Step(scene, *renderer, 1.0), 0);
  }
  // The next pass finds the two left, already ready.
  const std::uint64_t before = renderer->textsRasterised();
  EXPECT_EQ(preparer.Step(scene, *renderer, 1.0), 2);
  EXPECT_EQ(renderer->textsRasterised(), before);
}

}  // namespace
