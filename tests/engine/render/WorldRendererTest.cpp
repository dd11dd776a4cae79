/*
 * Draws whole scenes into an offscreen renderer and reads pixels back to check draw order,
 * skipping, covering and pose. The fixture adds sprites to its scene, draws a frame that returns
 * how many sprites were drawn, then samples colours at world positions through the same camera.
 * Objects stay in the scene from one draw to the next, so the tests that loop over cases destroy
 * theirs at the end of each round.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"

using namespace engine;
using rendertest::LogicalPixel;
using rendertest::TestSprites;

namespace {

// Camera at the origin: world (0, 0) is the canvas centre (540, 960), 96 logical px per unit.
class WorldRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a null
    // renderer.
    ASSERT_NE(renderer, nullptr);
    camera = scene.CreateGameObject("Main Camera")->AddComponent<Camera>();
    // Half blue reads back as 0x80, so bare background is 0xFF000080.
    camera->backgroundColor = Color(0, 0, 0.5f, 1);
  }
  SpriteRenderer* Add(const char* sprite, int order, Vector3 position = {}) {
    GameObject* g = scene.CreateGameObject(sprite);
    g->transform().SetPosition(position);
    return g->AddComponent<SpriteRenderer>(Sprite::Load(sprite), order);
  }
  // The frame is cleared to black, which differs from the camera's background, so a background
  // that was not painted would show up in the samples.
  int Draw() {
    renderer->BeginFrame(Color::black());
    const int n = WorldRenderer::Draw(scene, *renderer);
    renderer->EndFrame();
    return n;
  }
  // Reads the last drawn frame, so call Draw first. The camera must not move between the two, or
  // the sample lands elsewhere.
  std::uint32_t At(float wx, float wy) {
    const Vector2 p = camera->WorldToScreen({wx, wy, 0});
    return LogicalPixel(*renderer, p.x, p.y);
  }

  // Members are destroyed in reverse order: the renderer goes first, then the scene with its
  // sprites, then the files.
  TestSprites files;
  Scene scene;
  Camera* camera = nullptr;
  std::unique_ptr<Renderer> renderer = Renderer::Offscreen(540, 960);
};

// Creation order is varied apart from sorting order, because it decides only when the orders are
// equal. The expected colour is that of the overlap.
struct OrderCase {
  const char* what;
  int redOrder, blueOrder;
  bool redFirst;
  std::uint32_t expected;
};

TEST_F(WorldRendererTest, HigherSortingOrderDrawsOnTopThenLaterCreation) {
  const OrderCase cases[] = {
      {"higher order wins though created first", 5, 1, true, TestSprites::kRed},
      {"higher order wins though created last", 1, 5, true, TestSprites::kBlue},
      {"negative orders compare as numbers", -10, -20, false, TestSprites::kRed},
      {"equal orders: the later one on top", 3, 3, true, TestSprites::kBlue},
      {"equal orders, other creation order", 3, 3, false, TestSprites::kRed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SpriteRenderer *red = nullptr, *blue = nullptr;
    if (c.redFirst) {
      // Red spans x from -0.5 to 0.5 and blue is centred at 0.3, so the sample at 0.1 hits both
      // while -0.4 and 0.7 hit one each.
      red = Add("Test/red", c.redOrder);
      blue = Add("Test/blue", c.blueOrder, {0.3f, 0, 0});
    } else {
      blue = Add("Test/blue", c.blueOrder, {0.3f, 0, 0});
      red = Add("Test/red", c.redOrder);
    }
    EXPECT_EQ(Draw(), 2);
    EXPECT_EQ(At(0.1f, 0), c.expected);          // where they overlap
    EXPECT_EQ(At(-0.4f, 0), TestSprites::kRed);  // only red
    EXPECT_EQ(At(0.7f, 0), TestSprites::kBlue);  // only blue
    // Leftovers would raise the next case's count above 2 and cover its samples.
    scene.DestroyImmediate(&red->gameObject());
    scene.DestroyImmediate(&blue->gameObject());
  }
}

TEST_F(WorldRendererTest, SkipsWhatIsHiddenOffScreenOrElsewhere) {
  // The only sprite that may count; each blue one below is ruled out for a single reason of its
  // own.
  SpriteRenderer* shown = Add("Test/red", 0);
  Add("Test/blue", 0, {20, 0, 0});                           // off screen
  Add("Test/blue", 0, {0, 3, 0})->gameObject().SetActive(false);
  Add("Test/blue", 0, {0, -3, 0})->SetEnabled(false);
  Add("Test/blue", 0, {3, 0, 0})->color = Color(1, 1, 1, 0);  // fully transparent
  Add("Test/blue", 0, {-3, 0, 0})->sprite = nullptr;
  // Comparisons with NaN are false, so a plain test for lying outside the view would not catch
  // this one.
  Add("Test/blue", 0, {std::nanf(""), 0, 0});                 // a broken position draws nothing
  EXPECT_EQ(Draw(), 1);
  EXPECT_EQ(At(0, 0), TestSprites::kRed);
  EXPECT_EQ(At(0, 3), 0xFF000080u);  // the camera's background
  EXPECT_EQ(At(0, -3), 0xFF000080u);
  // A sprite half on screen still counts.
  shown->transform().SetPosition({5.6f, 0, 0});
  // At x 5.6 the sprite spans 5.1 to 6.1, and the view ends at 5.625.
  EXPECT_EQ(Draw(), 1);
  // Another scene's sprites never show in this one.
  Scene other;
  GameObject* g = other.CreateGameObject("elsewhere");
  g->AddComponent<SpriteRenderer>(Sprite::Load("Test/blue"));
  EXPECT_EQ(Draw(), 1);
  // Without a main camera nothing is drawn.
  camera->SetEnabled(false);
  EXPECT_EQ(Draw(), 0);
}

TEST_F(WorldRendererTest, AnOpaqueBackdropHidesTheBackgroundAndWhatLiesBelow) {
  SpriteRenderer* backdrop = Add("Test/red", -100);
  backdrop->transform().SetLocalScale({12, 21, 1});  // just over the 11.25 × 20 view
  Add("Test/blue", -200, {2, 0, 0});                 // under the backdrop
  Add("Test/blue", 0, {-2, 0, 0});                   // on it
  // The backdrop and the sprite on it. The one below is fully covered by opaque pixels, so it is
  // not even counted.
  EXPECT_EQ(Draw(), 2);
  EXPECT_EQ(At(2, 0), TestSprites::kRed);
  EXPECT_EQ(At(-2, 0), TestSprites::kBlue);
  // A translucent backdrop hides nothing.
  backdrop->color = Color(1, 1, 1, 0.5f);
  EXPECT_EQ(Draw(), 3);
  // Half red over the background halves its blue from 0x80 to 0x40; over full blue, 0x80 remains.
  // The tolerance of 2 allows for rounding in the blend.
  EXPECT_TRUE(rendertest::Near(At(0, 5), 0xFF800040u, 2)) << std::hex << At(0, 5);  // red over the background
  EXPECT_TRUE(rendertest::Near(At(2, 0), 0xFF800080u, 2)) << std::hex << At(2, 0);  // red over blue
}

struct PoseCase {
  const char* what;
  Vector3 parentScale, scale;
  float parentRotation, rotation;
  bool flipX;
  // Colours seen at the top left, top right, bottom left and bottom right of the pivot.
  std::uint32_t tl, tr, bl, br;
};

TEST_F(WorldRendererTest, MirrorAndRotationComeFromTheWorldTransform) {
  constexpr auto R = TestSprites::kRed, B = TestSprites::kBlue, G = TestSprites::kGreen, Y = TestSprites::kYellow;
  // The child's turn applies before the parent's mirror. In the last case the turn gives B, Y, R,
  // G, and the mirror then swaps left and right to Y, B, G, R. Mirroring first would give R, G, B,
  // Y instead.
  const PoseCase cases[] = {
      {"plain", {1, 1, 1}, {1, 1, 1}, 0, 0, false, R, B, G, Y},
      {"negative x scale mirrors", {1, 1, 1}, {-1, 1, 1}, 0, 0, false, B, R, Y, G},
      {"negative y scale turns upside down", {1, 1, 1}, {1, -1, 1}, 0, 0, false, G, Y, R, B},
      {"a mirrored parent mirrors", {-1, 1, 1}, {1, 1, 1}, 0, 0, false, B, R, Y, G},
      {"flipX on the renderer", {1, 1, 1}, {1, 1, 1}, 0, 0, true, B, R, Y, G},
      {"mirror and flip cancel", {-1, 1, 1}, {1, 1, 1}, 0, 0, true, R, B, G, Y},
      {"half turn", {1, 1, 1}, {1, 1, 1}, 0, 180, false, Y, G, B, R},
      {"quarter turn counter-clockwise, split over parent and child", {1, 1, 1}, {1, 1, 1}, 45, 45, false, B, Y, R, G},
      {"quarter turn under a mirrored parent", {-1, 1, 1}, {1, 1, 1}, 0, 90, false, Y, B, G, R},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* parent = scene.CreateGameObject("parent");
    parent->transform().SetLocalScale(c.parentScale);
    parent->transform().SetLocalRotation(c.parentRotation);
    GameObject* unit = scene.CreateGameObject("unit", &parent->transform());
    unit->transform().SetLocalScale(c.scale);
    unit->transform().SetLocalRotation(c.rotation);
    auto* sr = unit->AddComponent<SpriteRenderer>(Sprite::Load("Test/corners"));
    sr->flipX = c.flipX;
    EXPECT_EQ(Draw(), 1);
    // The samples sit at equal distances from the pivot on both axes, so mirrors and quarter turns
    // carry each sample point exactly onto another.
    EXPECT_EQ(At(-0.25f, 0.25f), c.tl);
    EXPECT_EQ(At(0.25f, 0.25f), c.tr);
    EXPECT_EQ(At(-0.25f, -0.25f), c.bl);
    EXPECT_EQ(At(0.25f, -0.25f), c.br);
    // The unit goes with its parent, so the next case again draws just one sprite.
    scene.DestroyImmediate(parent);
  }
}

}  // namespace
