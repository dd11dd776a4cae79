/*
 * Turns a resource path into a Sprite and keeps it under a key, so asking again gives the same
 * object. Load is the way in: an SVG wanted at its own size becomes a sprite without pixels if its
 * header gives that size, and its drawing is offered to the worker threads. Other pictures are
 * decoded at once into ARGB pixels, which Make takes over and measures. The lists and the id
 * counter have no lock, so calls that touch them must not overlap.
 */
#include "engine/render/SpriteLoader.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/platform/Resources.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/PixelOps.h"
#include "engine/render/SpritePreparer.h"

namespace engine {

SpriteLoader& SpriteLoader::Get() {
  static auto* loader = new SpriteLoader();
  return *loader;
}

// The surface must not be null, as its size is read unchecked. Its pixels are measured here, so
// opaque() and solidWhite() can answer without rasterising.
SpritePtr SpriteLoader::Make(std::string path, SDL_Surface* argb, float pixelsPerUnit) {
  std::shared_ptr<Sprite> s(new Sprite());
  s->path_ = std::move(path);
  s->surface_ = argb;
  s->width_ = argb->w;
  s->height_ = argb->h;
  s->pixelsPerUnit_ = pixelsPerUnit;
  s->opaque_ = PixelOps::IsOpaque(argb);
  s->solidWhite_ = PixelOps::IsSolidWhite(argb);
  s->measured_ = true;
  s->rasterWidth_ = argb->w;
  s->rasterHeight_ = argb->h;
  s->id_ = nextId++;
  // Plain pointers: unlike byKey, live and byId do not keep the sprite alive.
  live.push_back(s.get());
  byId.emplace(s->id_, s.get());
  return s;
}

// No pixels yet: measured_ stays false, which makes the first call of opaque() or solidWhite()
// rasterise the picture.
SpritePtr SpriteLoader::MakePending(std::string path, std::string file, int width, int height) {
  std::shared_ptr<Sprite> s(new Sprite());
  s->path_ = std::move(path);
  s->svgFile_ = file;
  s->pendingSvg_ = std::move(file);
  s->width_ = width;
  s->height_ = height;
  s->id_ = nextId++;
  live.push_back(s.get());
  byId.emplace(s->id_, s.get());
  return s;
}

bool SpriteLoader::SvgHeaderSize(const std::string& file, int& width, int& height) {
  std::ifstream in(file);
  if (!in) return false;
  std::string head(2048, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than the buffer leaves zero bytes behind; cutting to the count read keeps them
  // out of the search.
  head.resize(static_cast<size_t>(in.gcount()));
  const size_t open = head.find("<svg");
  if (open == std::string::npos) return false;
  const size_t close = head.find('>', open);
  if (close == std::string::npos) return false;
  const std::string_view tag = std::string_view(head).substr(open, close - open);
  // On false, width may already have been written, so callers must not use either value then.
  return SvgTagNumber(tag, "width", width) && SvgTagNumber(tag, "height", height) && width > 0 && height > 0 &&
         width <= kMaxSvgSide && height <= kMaxSvgSide;
}

bool SpriteLoader::SvgTagNumber(std::string_view tag, std::string_view name, int& value) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  auto quote = [](char c) { return c == '"' || c == '\''; };
  // The first name="N" (or 'N', or Npx) after a space: "stroke-width" is another attribute.
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    // Testing for 0 first keeps the look-back inside the tag.
    if (at == 0 || !space(tag[at - 1])) continue;
    size_t i = at + name.size();
    while (i < tag.size() && space(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && space(tag[i])) ++i;
    if (i >= tag.size() || !quote(tag[i])) continue;
    const size_t digits = ++i;
    long number = 0;
    // With the cap the count cannot overflow: "99999" goes 9, 99, 999, 8193, 8193, and
    // SvgHeaderSize then refuses it.
    while (i < tag.size() && tag[i] >= '0' && tag[i] <= '9') {
      // Anything past the largest side is refused the same: the count stops growing there.
      number = std::min<long>(number * 10 + (tag[i] - '0'), kMaxSvgSide + 1L);
      ++i;
    }
    if (i == digits) continue;
    if (tag.substr(i, 2) == "px") i += 2;
    // Anything left before the closing quote, as in "50%" or "12.5", rejects this match and the
    // search goes on.
    if (i >= tag.size() || !quote(tag[i])) continue;
    value = static_cast<int>(number);
    return true;
  }
  return false;
}

SDL_Surface* SpriteLoader::RasteriseSvg(const std::string& file, int width, int height) {
  std::string error;
  const ImageLibrary* images = ImageLibrary::Load(error);
  if (!images) {
    // Passed through "%s" so a percent sign in the message is not read as a format.
    SDL_SetError("%s", error.c_str());
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return nullptr;
  SDL_Surface* raw = images->LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  if (!raw) return nullptr;
  SDL_Surface* argb = PixelOps::ToArgb(raw);
  SDL_FreeSurface(raw);
  return argb;
}

SpritePtr SpriteLoader::Load(const std::string& path, int width, int height) {
  // The size is part of the key: "a" at 64 by 32 is kept as "a@64x32", apart from plain "a".
  const std::string key = width > 0 || height > 0
                              ? path + "@" + std::to_string(width) + "x" + std::to_string(height)
                              : path;
  if (auto it = byKey.find(key); it != byKey.end()) return it->second;
  auto file = Resources::Find(path, {".svg", ".png"});
  if (!file) return nullptr;
  const std::string name = file->string();
  SDL_Surface* argb = nullptr;
  float ppu = 100;
  if (file->extension() == ".svg" && width == 0 && height == 0) {
    int w = 0, h = 0;
    if (SvgHeaderSize(name, w, h)) {
      SpritePtr s = MakePending(path, name, w, h);
      byKey.emplace(key, s);
      int rasterW = 0, rasterH = 0;
      s->RasterSize(rasterW, rasterH);
      // Queued at the raster size, while the sprite itself keeps the header's size for its world
      // size.
      SpritePreparer::Queue(s->id_, name, rasterW, rasterH);
      return s;
    }
  }
  if (file->extension() == ".svg") {
    // Reached for a sized request or a header without a usable size. The native drawing comes
    // first because its width is needed for the scale below, and it stays in use if the sized one
    // fails.
    argb = RasteriseSvg(name, 0, 0);
    if (argb && (width > 0 || height > 0)) {
      // The raster changes, the world size does not: scale pixels per unit along.
      const int nativeW = argb->w;
      SDL_Surface* sized = RasteriseSvg(name, width, height);
      if (sized) {
        SDL_FreeSurface(argb);
        argb = sized;
        // A 200 wide file drawn 400 wide gets 200 pixels per unit: 400 / 200 is 2 units, as 200 /
        // 100 was.
        ppu = 100.0f * static_cast<float>(argb->w) / static_cast<float>(nativeW);
      }
    }
  } else {
    std::string error;
    const ImageLibrary* images = ImageLibrary::Load(error);
    SDL_Surface* raw = images ? images->LoadFile(name.c_str()) : nullptr;
    if (!images) Debug::LogError("The picture " + name + " could not be read: " + error);
    argb = PixelOps::ToArgb(raw);
    if (raw) SDL_FreeSurface(raw);
  }
  // Failures are not kept in byKey, so the next request looks for the file again.
  if (!argb) return nullptr;
  SpritePtr s = Make(path, argb, ppu);
  byKey.emplace(key, s);
  return s;
}

}  // namespace engine
