#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SpritePreparer.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class RasterBudget;
class Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

// A picture loaded from Resources/ by path without extension (".svg" first,
// then ".png"), kept once per path. Its grey-scale twin is made on first use.
// Pixel size is the file's size; one world unit is pixelsPerUnit pixels.
class Sprite {
 public:
  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  // Null when the path is refused or no file exists; loading never logs.
  static SpritePtr Load(const std::string& resourcePath);
  // An SVG rasterised to fit width × height pixels (aspect kept) for a crisper
  // picture at that size; its world size stays the file's. PNGs load as Load does.
  static SpritePtr LoadSized(const std::string& resourcePath, int width, int height);
  // A sprite made in memory (a solid square), e.g. for flat UI panels.
  static SpritePtr White();
  // Drops every cached sprite and texture (renderer teardown, tests).
  static void ClearCache();

  // SVGs whose size their header gives are drawn into pixels at this scale
  // of their file size: the window's output scale, so a picture made for the
  // 1080×1920 canvas is rasterised at the size the 540×960 window shows it
  // (a quarter of the pixels to draw, keep and upload). 1 by default.
  static void SetRasterScale(float scale);
  static float rasterScale();
  // An SVG file drawn into exactly width × height ARGB pixels; null on failure.
  // Safe on any thread.
  static SDL_Surface* RasteriseFile(const std::string& file, int width, int height);
  // The sprites still waiting for their pixels, with the size they will get.
  struct PendingRaster {
    std::uint64_t id;
    std::string file;
    int width, height;
  };
  static std::vector<PendingRaster> PendingRasters();
  // Called by a renderer that is going away: frees the textures made for it.
  static void ReleaseTextures(SDL_Renderer* renderer);

  // The pictures' pixels and textures (with the copies a renderer made of
  // them) are kept under one byte budget. A renderer notes every picture it
  // draws (NoteDrawn); the window's renderer calls KeepWithinBudget after
  // each frame, which frees the pixels of the least recently drawn pictures
  // beyond it, none drawn in that frame or shortly before. Only
  // pictures drawn from an SVG are freed, and only while the SpritePreparer
  // runs, and only small and big ones (see kEvictBigPixels): a big one
  // needed again is rasterised again on a worker, and until its pixels are
  // back it draws as nothing (Surface and Texture give null), so no frame
  // waits for it; a small one is rasterised again at once.
  // Pictures the workers prepared ahead count from the frame they came in.
  // The copies a renderer made of a picture at other sizes count too: with
  // an evictable picture, or on their own (CopiesKey) for one that keeps
  // its pixels, and over the budget those copies go alone.
  static constexpr std::size_t kPictureBudgetBytes = 4u << 20;
  static constexpr std::uint64_t kCopiesBit = std::uint64_t{1} << 63;
  // Pictures drawn in the last half second are never evicted.
  static constexpr std::uint64_t kKeepDrawnFrames = 30;
  // Evicted pictures up to this many pixels are rasterised again on the
  // spot when needed, up to the second figure's worth in one frame (two of
  // the warriors' card pictures, a few milliseconds: a dozen of them at once
  // stalled the frame that showed the warriors tab again); more wait for a
  // worker.
  static constexpr long kRestoreHerePixels = 32L * 1024;
  static constexpr long kRestoreHerePixelsPerFrame = 32L * 1024;
  // Pictures from this many pixels up (backdrops, big popup frames) are
  // evicted too and come back from a worker. Those in between (a popup's
  // frame, the deck panel) are kept: rasterised again they would take a
  // frame's time or show a frame without them, for little memory.
  static constexpr long kEvictBigPixels = 256L * 1024;
  // While off (the window's first frames, see WindowRunner), a picture never
  // drawn yet whose pixels a worker is still making (SpritePreparer) is
  // drawn as nothing instead of being waited for or made on the spot, and
  // the renderer draws the frame again once it is in: the first frame shows
  // at once, the menu's pictures filling in as they finish. On by default.
  static void SetWaitForWorkers(bool wait);
  static bool waitsForWorkers();
  // Whether a picture was drawn as nothing that way since the last call.
  static bool TakeMissedPixels();
  // Drawn from an SVG, and small or big enough to be evicted.
  bool evictable() const;
  // The budget's key for the copies a renderer made of a picture that keeps
  // its own pixels (one not evictable): they count on their own and, over
  // the budget, go without it, to be made again from its pixels when needed.
  static constexpr std::uint64_t CopiesKey(std::uint64_t spriteId) { return spriteId | kCopiesBit; }
  static RasterBudget& budget();
  // The pictures taken over the budget this frame (their own pixels freed
  // where EvictPixels can): the renderers drop their copies of them too.
  static std::vector<std::uint64_t> KeepWithinBudget();
  // copiesBytes: what the renderer holds made from it (ready-sized copies).
  void NoteDrawn(std::size_t copiesBytes = 0) const;
  // The bytes its pixels and textures take now.
  std::size_t heldBytes() const;
  // Frees its pixels and textures if they can be drawn again from the file;
  // false (nothing freed) otherwise.
  bool EvictPixels() const;
  // Evicted and not back yet.
  bool pixelsAway() const { return evicted_; }

  const std::string& path() const { return path_; }
  // The SVG file it is drawn from (empty for a PNG or a picture made in memory).
  const std::string& svgFile() const { return svgFile_; }
  int width() const { return width_; }
  int height() const { return height_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  Vector2 pivot() const { return pivot_; }  // 0..1 from the bottom left
  // Size in world units at scale 1.
  Vector2 worldSize() const { return {width_ / pixelsPerUnit_, height_ / pixelsPerUnit_}; }
  // Every pixel fully opaque: drawn without blending when untinted.
  bool opaque() const {
    if (!measured_) Rasterise();
    return opaque_;
  }
  // A uniform white picture (White()): drawn as a filled rectangle.
  bool solidWhite() const {
    if (!measured_) Rasterise();
    return solidWhite_;
  }
  // The size of its pixels (rasterising it if it still waits): the file's
  // size times the raster scale for an SVG drawn on first use.
  int rasterWidth() const;
  int rasterHeight() const;
  // Unique for the process's lifetime; renderers key their caches on it.
  std::uint64_t id() const { return id_; }

  // Backend: the pixels (ARGB8888), the grey twin made on first use.
  SDL_Surface* Surface(bool greyscale) const;
  // Backend: textures for the given renderer, made on first use.
  SDL_Texture* Texture(SDL_Renderer* renderer, bool greyscale) const;
  // Backend: a GPU renderer holds the picture in its textures now, so an SVG
  // picture's pixels leave memory until something needs them again (a grey
  // twin, a screenshot, another renderer), when the SVG is drawn again.
  void DropPixelsKeptInTextures() const;

 private:
  Sprite() = default;
  friend struct SpriteLoader;
  void DropTextures() const;
  // An SVG whose size its header gives is only drawn into pixels when first
  // needed, so a headless run that never draws never pays for it.
  void Rasterise() const;
  // The pixel size a pending SVG gets at the current raster scale.
  void RasterSize(int& width, int& height) const;
  // Takes ownership of the pixels rasterised for it (null: it failed), with
  // what a worker measured of them if one drew them.
  void Install(SDL_Surface* argb, const SpritePreparer::Prepared* measured) const;
  // False while evicted pixels are being prepared again.
  bool EnsurePixels() const;
  std::string path_;
  int width_ = 0, height_ = 0;
  float pixelsPerUnit_ = 100;
  Vector2 pivot_{0.5f, 0.5f};
  mutable bool measured_ = false;  // opaque_, solidWhite_ and the raster size are known
  mutable int rasterWidth_ = 0, rasterHeight_ = 0;
  mutable bool opaque_ = false;
  mutable bool solidWhite_ = false;
  std::uint64_t id_ = 0;
  mutable SDL_Surface* surface_ = nullptr;
  std::string pendingSvg_;  // the file still to rasterise, empty once done
  std::string svgFile_;     // the SVG an on-demand picture is drawn from
  mutable SDL_Surface* greySurface_ = nullptr;
  mutable SDL_Renderer* textureOwner_ = nullptr;
  mutable SDL_Texture* texture_ = nullptr;
  mutable SDL_Texture* greyTexture_ = nullptr;
  mutable bool evicted_ = false;
};

}  // namespace engine
