#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/render/LruCache.h"
#include "engine/render/Renderer.h"

struct SDL_Surface;
struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Text for one renderer. Line breaks are chosen with the font at its logical
// size, so layout (and MeasureText) is the same whatever the output size; the
// glyphs are then drawn at the output's pixel size so they stay crisp.
// Both the layouts and the drawn textures are cached, least recently used
// forgotten first; textures are dropped when the output scale changes.
struct Renderer::TextCache {
  static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr std::size_t kMaxTextures = 256;
  static constexpr std::size_t kMaxTextureBytes = 32u << 20;
  static constexpr std::size_t kMaxLayouts = 1024;

  struct Layout {
    std::vector<std::string> lines;
    Vector2 size;  // logical pixels
  };
  // A text drawn once: a texture of the renderer, or on the software path
  // its pixels (ARGB8888), which AlphaBlender blends onto the output faster
  // than SDL's blitter does once an alpha modulation is set.
  struct Drawn {
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;
    int width = 0, height = 0;  // output pixels
  };

  TextCache();
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Null when the font cannot be opened (logged once per font file).
  const Layout* Lay(std::string_view text, float fontSize, bool bold, float wrapWidth, const std::string& font = {});
  // The text at the output's scale. Its glyphs and outline keep their
  // opacities relative to the more opaque of the two, and alpha is what to
  // draw it with: a fading text (both fading alike) is one entry drawn with
  // a falling alpha, not a new picture every frame. asPixels: keep pixels
  // instead of a texture.
  const Drawn* Draw(SDL_Renderer* renderer, std::string_view text, const TextStyle& style, float wrapWidth,
                    float scale, bool asPixels, std::uint8_t& alpha);
  void DropTextures() { textures_.Clear(); }
  std::uint64_t rasterised() const { return rasterised_; }

 private:
  struct LayoutKey {
    std::string text;
    int size100 = 0;  // font size in hundredths of a logical pixel
    bool bold = false;
    int wrap = 0;     // logical pixels; 0: one line per paragraph
    std::string font;  // empty: the UI font
    bool operator==(const LayoutKey&) const = default;
  };
  struct TextureKey {
    LayoutKey layout;
    std::uint32_t color = 0, outline = 0;
    int align = 0;  // the HAlign, with kAsPixels for pixels kept instead of a texture
    bool operator==(const TextureKey&) const = default;
  };
  static constexpr int kAsPixels = 1 << 8;
  struct Hash {
    std::size_t operator()(const LayoutKey& k) const;
    std::size_t operator()(const TextureKey& k) const;
  };

  // The face of a font file (bold, outlined or not) set to the pixel size
  // and outline asked for: one face per file and look, whatever the sizes
  // (each face holds its file's tables in memory, several hundred kilobytes).
  // The font is good until the next call.
  TTF_Font* Font(int pixelSize, bool bold, int outline, const std::string& file);
  void Wrap(TTF_Font* font, std::string_view paragraph, int wrap, std::vector<std::string>& out);

  struct Face {
    TTF_Font* font = nullptr;  // null: the file could not be opened
    int size = 0, outline = 0;  // what it is set to now
  };
  // By file (empty: the UI font), bold, outlined.
  std::map<std::tuple<std::string, bool, bool>, Face> faces_;
  std::set<std::string> reportedMissing_;
  bool ttfStarted_ = false;
  LruCache<LayoutKey, Layout, Hash> layouts_;
  LruCache<TextureKey, Drawn, Hash> textures_;
  std::uint64_t rasterised_ = 0;
  // Reused for look-ups so a cache hit allocates nothing.
  LayoutKey scratchLayout_;
  TextureKey scratchTexture_;
};

}  // namespace engine
