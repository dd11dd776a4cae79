/*
 * Lays out text and draws it into textures or pixel surfaces, with a cache for each step. Draw
 * first calls Lay, which breaks the text at the logical font size and leaves its key in
 * scratchLayout_; Draw copies that key into its own, so the order matters. On a miss the same
 * lines are rendered again at the output's pixel size. Font hands out shared faces whose size and
 * outline it changes in place, so a face is as the latest call for it left it.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/PixelOps.h"

namespace engine {

namespace {

std::size_t Mix(std::size_t h, std::size_t v) { return h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2)); }

std::uint32_t Pack(Color c) {
  // Clamped before scaling, so a channel of 1.2 gives 255 and cannot spill into its neighbour's
  // bits.
  auto b = [](float v) { return static_cast<std::uint32_t>(std::lround(Mathf::Clamp01(v) * 255)); };
  return b(c.a) << 24 | b(c.r) << 16 | b(c.g) << 8 | b(c.b);
}

// The colour's red, green and blue with an alpha byte of its own.
std::uint32_t Pack(Color c, std::uint32_t alpha) { return alpha << 24 | (Pack(c) & 0xFFFFFFu); }

// part / whole (part ≤ whole) as a byte. A fade scales both alike, so the
// quotient is the same on every frame up to rounding noise; an authored
// opacity often lands on half a step (0.9 of 255 is 229.5), where that noise
// would flip the byte, so the cut between steps is moved off the half.
std::uint32_t Relative(float part, float whole) {
  // 0.9 of 1.0 gives floor(229.5 + 0.6) = 230, and noise around 229.5 leaves it there. whole must
  // be above zero, which Draw sees to.
  return static_cast<std::uint32_t>(std::min(255.0f, std::floor(part / whole * 255.0f + 0.6f)));
}

// Loaded by the first TextCache; only called once it was (a font exists only then).
const FontLibrary& Ttf() {
  std::string error;
  return *FontLibrary::Load(error);
}

int TextWidth(TTF_Font* font, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || Ttf().SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Length of the UTF-8 sequence starting with byte c.
std::size_t CodepointLength(unsigned char c) {
  // A stray continuation byte (0x80 to 0xBF) counts as one, so Wrap moves forward on malformed
  // text too.
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::size_t Renderer::TextCache::Hash::operator()(const LayoutKey& k) const {
  std::size_t h = std::hash<std::string>()(k.text);
  h = Mix(h, static_cast<std::size_t>(k.size100));
  h = Mix(h, k.bold ? 1 : 0);
  h = Mix(h, std::hash<std::string>()(k.font));
  return Mix(h, static_cast<std::size_t>(k.wrap));
}

std::size_t Renderer::TextCache::Hash::operator()(const TextureKey& k) const {
  std::size_t h = (*this)(k.layout);
  h = Mix(h, k.color);
  h = Mix(h, k.outline);
  return Mix(h, static_cast<std::size_t>(k.align));
}

Renderer::TextCache::TextCache()
    : layouts_(kMaxLayouts, kMaxLayouts),
      textures_(kMaxTextures, kMaxTextureBytes, [](Drawn& d) {
        // An entry holds a texture or pixels, and neither when the text had nothing to show.
        if (d.texture) SDL_DestroyTexture(d.texture);
        if (d.pixels) SDL_FreeSurface(d.pixels);
      }) {
  // The text library is loaded here, with the first renderer: a run that draws nothing never loads it.
  std::string error;
  const FontLibrary* fonts = FontLibrary::Load(error);
  ttfStarted_ = fonts && fonts->Init() == 0;
  if (!ttfStarted_) Debug::LogError("Text is not available: " + (fonts ? std::string(SDL_GetError()) : error));
}

Renderer::TextCache::~TextCache() {
  textures_.Clear();
  for (auto& [key, face] : faces_) {
    if (face.font) Ttf().CloseFont(face.font);
  }
  // Quit comes after the faces are closed, as SDL_ttf requires, and only when Init succeeded.
  if (ttfStarted_) Ttf().Quit();
}

TTF_Font* Renderer::TextCache::Font(int pixelSize, bool bold, int outline, const std::string& custom) {
  if (!ttfStarted_) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 1000);
  // The key holds whether there is an outline, not its width. Draw thus gets separate faces for
  // glyphs and outline and can use both at once; on a shared face the second call would change the
  // first.
  const auto key = std::make_tuple(custom, bold, outline > 0);
  if (auto it = faces_.find(key); it != faces_.end()) {
    Face& face = it->second;
    if (!face.font) return nullptr;
    // Sizes and outlines are set on the one face, not opened as faces of their own.
    if (face.size != pixelSize && Ttf().SetFontSize(face.font, pixelSize) == 0) face.size = pixelSize;
    if (face.outline != outline) {
      Ttf().SetFontOutline(face.font, outline);
      face.outline = outline;
    }
    return face.font;
  }
  const std::string file = !custom.empty() ? custom : bold ? kBoldFont : kRegularFont;
  TTF_Font* font = Ttf().OpenFont(file.c_str(), pixelSize);
  if (!font && reportedMissing_.insert(file).second) {
    Debug::LogError("Could not open the font " + file + ": " + SDL_GetError());
  }
  // A font file of its own has no bold face beside it: the renderer emboldens it.
  if (font && bold && !custom.empty()) Ttf().SetFontStyle(font, TTF_STYLE_BOLD);
  if (font && outline > 0) Ttf().SetFontOutline(font, outline);
  // Stored even when the open failed: the null face stops later calls from trying the file again.
  faces_[key] = Face{font, pixelSize, outline};
  return font;
}

// Fills lines greedily: words join the line while it fits, and one that does not starts the next.
// At least one line is added, so an empty paragraph keeps its blank line.
void Renderer::TextCache::Wrap(TTF_Font* font, std::string_view paragraph, int wrap, std::vector<std::string>& out) {
  if (wrap <= 0) {
    out.emplace_back(paragraph);
    return;
  }
  std::string line;
  auto fits = [&](const std::string& s) { return TextWidth(font, s) <= wrap; };
  std::size_t at = 0;
  while (at <= paragraph.size()) {
    std::size_t space = paragraph.find(' ', at);
    if (space == std::string_view::npos) space = paragraph.size();
    std::string word(paragraph.substr(at, space - at));
    at = space + 1;
    // An empty line takes the word without a space, so spaces at the start of a line are dropped,
    // while runs of spaces inside it are kept.
    std::string candidate = line.empty() ? word : line + " " + word;
    if (fits(candidate)) {
      line = std::move(candidate);
      continue;
    }
    if (!line.empty()) out.push_back(std::move(line));
    // A moved-from string has no certain content, so it is emptied before it is used again.
    line.clear();
    // A word wider than the box is broken between characters.
    while (!word.empty() && !fits(word)) {
      std::size_t cut = 0;
      while (cut < word.size()) {
        const std::size_t next = cut + CodepointLength(static_cast<unsigned char>(word[cut]));
        // The first character passes even when it alone is too wide, so each round takes something
        // off the word and the outer loop ends.
        if (cut > 0 && !fits(word.substr(0, next))) break;
        cut = next;
      }
      // A sequence cut short at the word's end, such as a lone 0xE2, moves cut three bytes on and
      // past the end.
      cut = std::min(cut, word.size());
      out.push_back(word.substr(0, cut));
      word.erase(0, cut);
    }
    // What is left of a broken word starts the next line, and the words after it may still join
    // it.
    line = std::move(word);
  }
  out.push_back(std::move(line));
}

const Renderer::TextCache::Layout* Renderer::TextCache::Lay(std::string_view text, float fontSize, bool bold,
                                                             float wrapWidth, const std::string& fontFile) {
  scratchLayout_.text.assign(text);
  scratchLayout_.size100 = static_cast<int>(std::lround(fontSize * 100));
  scratchLayout_.bold = bold;
  scratchLayout_.font = fontFile;
  // A width of 0.4 rounds to 0, which would mean no wrapping at all, so it is raised to 1.
  scratchLayout_.wrap = wrapWidth > 0 ? std::max(1, static_cast<int>(std::lround(wrapWidth))) : 0;
  if (Layout* hit = layouts_.Find(scratchLayout_)) return hit;
  TTF_Font* font = Font(static_cast<int>(std::lround(fontSize)), bold, 0, fontFile);
  if (!font) return nullptr;
  Layout layout;
  std::size_t at = 0;
  // Running once more when at equals the size gives empty text one blank line, and a closing
  // newline an empty last line.
  while (at <= text.size()) {
    std::size_t nl = text.find('\n', at);
    if (nl == std::string_view::npos) nl = text.size();
    Wrap(font, text.substr(at, nl - at), scratchLayout_.wrap, layout.lines);
    at = nl + 1;
  }
  int widest = 0;
  for (const auto& line : layout.lines) widest = std::max(widest, TextWidth(font, line));
  // Sizes are those of the logical font; a fractional font size scales them.
  const float k = fontSize / static_cast<float>(std::max(1L, std::lround(fontSize)));
  // A size of 12.4 is measured at 12 with k about 1.033, so a widest line of 100 becomes 103.3.
  layout.size = {widest * k, static_cast<float>(layout.lines.size()) * Ttf().FontLineSkip(font) * k};
  return &layouts_.Put(scratchLayout_, std::move(layout));
}

// Null means no font, a text too transparent to show, or no canvas; alpha is set only once the
// layout is there. A text without width gives an entry with no picture and zero size instead.
const Renderer::TextCache::Drawn* Renderer::TextCache::Draw(SDL_Renderer* renderer, std::string_view text,
                                                             const TextStyle& style, float wrapWidth, float scale,
                                                             bool asPixels, std::uint8_t& alpha) {
  const Layout* layout = Lay(text, style.fontSize, style.bold, wrapWidth, style.font);
  if (!layout) return nullptr;
  const float glyphAlpha = Mathf::Clamp01(style.color.a);
  const float outlineAlpha = Mathf::Clamp01(style.outline.a);
  const float strongest = std::max(glyphAlpha, outlineAlpha);
  alpha = static_cast<std::uint8_t>(std::lround(strongest * 255));
  if (alpha == 0) return nullptr;
  scratchTexture_.layout = scratchLayout_;
  // Glyphs at 0.5 with an outline at 0.25 give alpha 128, a glyph byte of 255 and an outline byte
  // of 128. Faded to 0.25 and 0.125, only alpha changes, to 64, so the key still matches.
  scratchTexture_.color = Pack(style.color, Relative(glyphAlpha, strongest));
  scratchTexture_.outline = outlineAlpha > 0 ? Pack(style.outline, Relative(outlineAlpha, strongest)) : 0;
  scratchTexture_.align = static_cast<int>(style.hAlign) | (asPixels ? kAsPixels : 0);
  // The scale is not part of the key, so the textures must be dropped when it changes.
  if (Drawn* hit = textures_.Find(scratchTexture_)) return hit;
  ++rasterised_;

  const int pixelSize = std::max(1, static_cast<int>(std::lround(style.fontSize * scale)));
  TTF_Font* font = Font(pixelSize, style.bold, 0, style.font);
  if (!font) return nullptr;
  // 42 pixels give an outline of 3; 10 pixels give 0.71, rounded to 1.
  const int outline = scratchTexture_.outline ? std::max(1, static_cast<int>(std::lround(pixelSize / 14.0f))) : 0;
  TTF_Font* outlineFont = outline ? Font(pixelSize, style.bold, outline, style.font) : nullptr;
  // Drops the alpha byte: glyphs are rendered at full opacity, and blend folds the real one into
  // their pixels.
  auto sdlColor = [](std::uint32_t c) {
    return SDL_Color{static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c), 255};
  };

  // Widths are measured again at the output size; only the line breaks are taken from the layout.
  std::vector<int> widths;
  int widest = 0;
  for (const auto& line : layout->lines) {
    widths.push_back(TextWidth(font, line));
    widest = std::max(widest, widths.back());
  }
  const int skip = Ttf().FontLineSkip(font);
  const int lines = static_cast<int>(layout->lines.size());
  const int width = widest + 2 * outline;
  // The last line takes the font's height, not a line skip. Three lines with skip 20, height 18
  // and outline 2 need 40 + 18 + 4 = 62.
  const int height = (lines - 1) * skip + Ttf().FontHeight(font) + 2 * outline;
  Drawn drawn;
  if (widest > 0) {
    SDL_Surface* canvas = PixelOps::NewArgb(width, height);
    if (!canvas) return nullptr;
    for (int i = 0; i < lines; ++i) {
      const std::string& line = layout->lines[static_cast<size_t>(i)];
      if (line.empty()) continue;
      int x = 0;
      if (style.hAlign == HAlign::Center) x = (widest - widths[static_cast<size_t>(i)]) / 2;
      if (style.hAlign == HAlign::Right) x = widest - widths[static_cast<size_t>(i)];
      const int y = i * skip;
      auto blend = [&](TTF_Font* f, std::uint32_t color, int dx, int dy) {
        SDL_Surface* glyphs = Ttf().RenderUTF8_Blended(f, line.c_str(), sdlColor(color));
        if (!glyphs) return;
        SDL_Surface* argb = PixelOps::ToArgb(glyphs);
        SDL_FreeSurface(glyphs);
        if (!argb) return;
        // A translucent outline: fold its opacity into the glyph pixels.
        if (color >> 24 != 255) {
          const std::uint32_t a = color >> 24;
          for (int py = 0; py < argb->h; ++py) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(argb->pixels) + py * argb->pitch);
            for (int px = 0; px < argb->w; ++px) {
              // Only the alpha byte is scaled: 200 with a = 128 becomes 100.
              row[px] = (((row[px] >> 24) * a / 255) << 24) | (row[px] & 0xFFFFFFu);
            }
          }
        }
        PixelOps::BlendOver(argb, canvas, dx, dy);
        SDL_FreeSurface(argb);
      };
      // The outline goes first so the glyphs lie on top. It reaches its own width further out on
      // each side, so the glyphs are moved in by that much.
      if (outlineFont) blend(outlineFont, scratchTexture_.outline, x, y);
      blend(font, scratchTexture_.color, x + outline, y + outline);
    }
    if (asPixels) {
      drawn.pixels = canvas;
    } else {
      drawn.texture = SDL_CreateTextureFromSurface(renderer, canvas);
      SDL_FreeSurface(canvas);
      if (drawn.texture) SDL_SetTextureBlendMode(drawn.texture, SDL_BLENDMODE_BLEND);
    }
    drawn.width = width;
    drawn.height = height;
  }
  // Four bytes a pixel, the unit of kMaxTextureBytes: 200 by 50 counts as 40,000.
  return &textures_.Put(scratchTexture_, drawn, static_cast<std::size_t>(width) * height * 4);
}

}  // namespace engine
