#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Debug.h"
#include "engine/platform/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace rendertest {

// A resources folder of small generated PNGs, in use while the object lives:
//   Test/red, Test/blue     100×100 solid
//   Test/leftRed            100×100, left half red, right half blue
//   Test/topRed             100×100, top half red, bottom half blue
//   Test/corners            100×100 quarters: red top left, blue top right,
//                           green bottom left, yellow bottom right
//   Test/both               a PNG beside an SVG of the same name (the SVG is green)
class TestSprites {
 public:
  TestSprites() {
    dir_ = std::filesystem::temp_directory_path() / ("mergekeep_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "Test");
    Write("red", [](int, int) { return kRed; });
    Write("blue", [](int, int) { return kBlue; });
    Write("leftRed", [](int x, int) { return x < 50 ? kRed : kBlue; });
    Write("topRed", [](int, int y) { return y < 50 ? kRed : kBlue; });
    Write("corners", [](int x, int y) { return y < 50 ? (x < 50 ? kRed : kBlue) : (x < 50 ? kGreen : kYellow); });
    Write("both", [](int, int) { return kRed; });
    WriteText("Test/both.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
              "<rect width='20' height='10' fill='#00FF00'/></svg>");
    previous_ = engine::Resources::root();
    engine::Resources::SetRoot(dir_);
    engine::Sprite::ClearCache();
  }
  ~TestSprites() {
    engine::Resources::SetRoot(previous_);
    engine::Sprite::ClearCache();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::filesystem::path& dir() const { return dir_; }

  static constexpr std::uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kGreen = 0xFF00FF00u,
                                 kYellow = 0xFFFFFF00u;

 private:
  template <typename F>
  void Write(const std::string& name, F colorAt) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 100; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < 100; ++x) row[x] = colorAt(x, y);
    }
    IMG_SavePNG(s, (dir_ / "Test" / (name + ".png")).string().c_str());
    SDL_FreeSurface(s);
  }
  void WriteText(const std::string& rel, const std::string& text) {
    FILE* f = std::fopen((dir_ / rel).string().c_str(), "wb");
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }
  std::filesystem::path dir_, previous_;
};

// One output pixel of a renderer as 0xAARRGGBB.
inline std::uint32_t PixelAt(engine::Renderer& r, int x, int y) {
  std::uint32_t p = 0;
  SDL_Rect one{x, y, 1, 1};
  SDL_RenderReadPixels(r.sdl(), &one, SDL_PIXELFORMAT_ARGB8888, &p, 4);
  return p;
}

// The pixel under a logical point.
inline std::uint32_t LogicalPixel(engine::Renderer& r, float x, float y) {
  const engine::Rect v = r.viewport();
  const float s = v.w / engine::Renderer::kLogicalWidth;
  return PixelAt(r, static_cast<int>(v.x + x * s), static_cast<int>(v.y + y * s));
}

// Channels within a small tolerance (scaling blends edges).
inline bool Near(std::uint32_t a, std::uint32_t b, int tolerance = 8) {
  for (int shift = 0; shift < 32; shift += 8) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance) return false;
  }
  return true;
}

// An error line containing the text (messages name the bad value among other words).
inline bool Logged(const engine::Debug::Capture& log, const std::string& part) {
  for (const auto& line : log.lines()) {
    if (line.level == engine::LogLevel::Error && line.text.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace rendertest
