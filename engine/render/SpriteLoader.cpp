/*
 * Finds picture files, builds sprites from them and keeps one per key until the cache is cleared.
 * An SVG asked for at its own size, with a readable header, becomes a pending sprite and is queued
 * for the workers; other pictures are decoded at once and go through Make. byKey owns its sprites,
 * while live and byId hold plain pointers that the sprite's destructor removes.
 */
#include "engine/render/SpriteLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <regex>

#include "engine/platform/Resources.h"
#include "engine/render/PixelOps.h"
#include "engine/render/SpritePreparer.h"

namespace engine {

SpriteLoader& SpriteLoader::Get() {
  static auto* loader = new SpriteLoader();
  return *loader;
}

// Needs a surface that is not null. svgFile_ stays empty, so a sprite made here is never
// evictable.
SpritePtr SpriteLoader::Make(std::string path, SDL_Surface* argb, float pixelsPerUnit) {
  // The constructor is private and open to SpriteLoader as a friend, which std::make_shared could
  // not use.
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
  live.push_back(s.get());
  byId.emplace(s->id_, s.get());
  return s;
}

SpritePtr SpriteLoader::MakePending(std::string path, std::string file, int width, int height) {
  std::shared_ptr<Sprite> s(new Sprite());
  s->path_ = std::move(path);
  // Copied before the move below empties file; this name stays for good, while pendingSvg_ is
  // cleared once drawn.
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
  head.resize(static_cast<size_t>(in.gcount()));
  const size_t open = head.find("<svg");
  if (open == std::string::npos) return false;
  // The search ends at the root tag's first '>', so sizes on inner elements are not picked up.
  const size_t close = head.find('>', open);
  if (close == std::string::npos) return false;
  const std::string tag = head.substr(open, close - open);
  // The leading space keeps stroke-width from matching; "100%", "12.5" and "10em" do not match
  // either, and such files are rasterised at load.
  static const std::regex w(R"(\swidth\s*=\s*["']([0-9]+)(px)?["'])");
  static const std::regex h(R"(\sheight\s*=\s*["']([0-9]+)(px)?["'])");
  std::smatch mw, mh;
  if (!std::regex_search(tag, mw, w) || !std::regex_search(tag, mh, h)) return false;
  width = std::stoi(mw[1].str());
  height = std::stoi(mh[1].str());
  // The outputs may already be written when this gives false, so use them only on true.
  return width > 0 && height > 0 && width <= 8192 && height <= 8192;
}

SDL_Surface* SpriteLoader::RasteriseSvg(const std::string& file, int width, int height) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return nullptr;
  SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, width, height);
  // SDL_image leaves the stream open here, so it is closed on success and failure alike.
  SDL_RWclose(rw);
  if (!raw) return nullptr;
  SDL_Surface* argb = PixelOps::ToArgb(raw);
  SDL_FreeSurface(raw);
  return argb;
}

SpritePtr SpriteLoader::Load(const std::string& path, int width, int height) {
  // "ui/a" at 200×100 is kept as "ui/a@200x100", apart from the plain "ui/a".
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
      // Does nothing while no workers run; Start collects the sprites still waiting by itself.
      SpritePreparer::Queue(s->id_, name, rasterW, rasterH);
      return s;
    }
  }
  if (file->extension() == ".svg") {
    // Drawn at its own size first to learn the native width, and kept as the result if the sized
    // drawing fails.
    argb = RasteriseSvg(name, 0, 0);
    if (argb && (width > 0 || height > 0)) {
      // The raster changes, the world size does not: scale pixels per unit along.
      const int nativeW = argb->w;
      SDL_Surface* sized = RasteriseSvg(name, width, height);
      if (sized) {
        SDL_FreeSurface(argb);
        argb = sized;
        // Native width 200 drawn 400 wide gives 200 pixels per unit: 400 / 200 is 2 units, as 200
        // / 100 was.
        ppu = 100.0f * static_cast<float>(argb->w) / static_cast<float>(nativeW);
      }
    }
  } else {
    SDL_Surface* raw = IMG_Load(name.c_str());
    argb = PixelOps::ToArgb(raw);
    if (raw) SDL_FreeSurface(raw);
  }
  // A failure is not cached, so the next Load looks for the file again.
  if (!argb) return nullptr;
  SpritePtr s = Make(path, argb, ppu);
  byKey.emplace(key, s);
  return s;
}

}  // namespace engine
