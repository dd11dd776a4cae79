#pragma once

struct SDL_Surface;

namespace engine {

// Pixel work on 32-bit ARGB8888 surfaces, done once per picture or per drawn
// size (never per frame once the caches are warm). Every function that
// returns a surface hands ownership to the caller (SDL_FreeSurface).
namespace PixelOps {

// A copy in ARGB8888, the one format the renderers' caches hold.
SDL_Surface* ToArgb(SDL_Surface* source);
// A new surface of the given size and format, fully transparent.
SDL_Surface* NewArgb(int width, int height);
// The grey-scale twin: luminance (0.299 R + 0.587 G + 0.114 B), alpha kept.
SDL_Surface* Greyscale(const SDL_Surface* source);
// Resampled to width × height: area-averaged when shrinking, bilinear when
// growing, both on premultiplied colour so transparent edges do not darken.
SDL_Surface* Resample(const SDL_Surface* source, int width, int height);
// Draws source over target at (x, y) with straight-alpha "over" compositing
// (SDL's own blend darkens edges drawn onto a transparent target).
void BlendOver(const SDL_Surface* source, SDL_Surface* target, int x, int y);
// Mirrors in place.
void Flip(SDL_Surface* surface, bool horizontal, bool vertical);
bool IsOpaque(const SDL_Surface* surface);
// Every pixel opaque white.
bool IsSolidWhite(const SDL_Surface* surface);

}  // namespace PixelOps

}  // namespace engine
