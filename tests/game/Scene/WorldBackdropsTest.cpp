#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/Scene/GameSceneFixture.h"

namespace {

using Colour = std::array<double, 3>;

// The average colour of a picture file, its transparent parts left out.
Colour MeanColour(const std::string& resourcePath) {
  const auto file = engine::Resources::Find(resourcePath, {".svg"});
  EXPECT_TRUE(file.has_value()) << resourcePath;
  if (!file) return {};
  SDL_Surface* pixels = engine::Sprite::RasteriseFile(file->string(), 96, 96);
  EXPECT_NE(pixels, nullptr) << resourcePath;
  if (!pixels) return {};
  Colour sum{};
  double weight = 0;
  for (int y = 0; y < pixels->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch);
    for (int x = 0; x < pixels->w; ++x) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(row[x], pixels->format, &r, &g, &b, &a);
      const double alpha = a / 255.0;
      sum[0] += r * alpha;
      sum[1] += g * alpha;
      sum[2] += b * alpha;
      weight += alpha;
    }
  }
  SDL_FreeSurface(pixels);
  for (double& c : sum) c /= weight > 0 ? weight : 1;
  return sum;
}

double Distance(const Colour& a, const Colour& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

class WorldBackdrops : public GameSceneFixture {};

// The battle screen's stage shows each world in the colours of the battlefield
// its battles are fought on: of all the battlefields, its own is the closest
// in colour to the stage's backdrop (the forest's stage is green, the
// desert's sandy, the snow's white).
TEST_F(WorldBackdrops, EachWorldsStageLooksLikeItsBattlefield) {
  PresetTutorialDone();
  Launch();
  const int worlds = gm().TotalWorlds();
  ASSERT_GE(worlds, 2);
  std::vector<Colour> battlefields;
  for (int w = 0; w < worlds; ++w) {
    engine::GameObject* field = Named("__World_" + std::to_string(w) + "_Environment");
    ASSERT_NE(field, nullptr) << w;
    const auto* renderer = field->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(renderer && renderer->sprite) << w;
    battlefields.push_back(MeanColour(renderer->sprite->path()));
  }
  for (int w = 0; w < worlds; ++w) {
    SCOPED_TRACE("world " + std::to_string(w));
    engine::GameObject* stage = Named("Environment_World_" + std::to_string(w) + "_BG");
    ASSERT_NE(stage, nullptr);
    const auto* image = stage->GetComponent<engine::Image>();
    ASSERT_TRUE(image && image->sprite);
    const Colour backdrop = MeanColour(image->sprite->path());
    int closest = 0;
    for (int f = 1; f < worlds; ++f) {
      if (Distance(backdrop, battlefields[f]) < Distance(backdrop, battlefields[closest])) closest = f;
    }
    EXPECT_EQ(closest, w) << image->sprite->path();
  }
}

}  // namespace
