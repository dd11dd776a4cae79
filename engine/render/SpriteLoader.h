#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.h"

struct SDL_Surface;

namespace engine {

// Builds sprites and keeps them: one per resource path (and raster size).
// Only Sprite uses it.
struct SpriteLoader {
  std::vector<const Sprite*> live;  // every sprite alive, cached or not
  std::unordered_map<std::uint64_t, const Sprite*> byId;  // the same, by id
  std::unordered_map<std::string, SpritePtr> byKey;
  SpritePtr white;
  std::uint64_t nextId = 1;

  // Never destroyed: sprites held by static objects may end after main returns.
  static SpriteLoader& Get();

  // Takes ownership of an ARGB8888 surface.
  SpritePtr Make(std::string path, SDL_Surface* argb, float pixelsPerUnit);

  // A sprite whose SVG is rasterised on first use: its size from the header.
  SpritePtr MakePending(std::string path, std::string file, int width, int height);

  // The pixel size an SVG's root element declares as plain whole numbers
  // (what the rasteriser then produces); nothing for any other form.
  // Sides beyond kMaxSvgSide (however many digits they have) give nothing too.
  static bool SvgHeaderSize(const std::string& file, int& width, int& height);
  static constexpr int kMaxSvgSide = 8192;
  // The whole number of the attribute name in an element's tag (name="120",
  // '120' or "120px"); beyond kMaxSvgSide it reads kMaxSvgSide + 1.
  static bool SvgTagNumber(std::string_view tag, std::string_view name, int& value);

  // width/height 0: the file's own size.
  static SDL_Surface* RasteriseSvg(const std::string& file, int width, int height);

  SpritePtr Load(const std::string& path, int width, int height);
};

}  // namespace engine
