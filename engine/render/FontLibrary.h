#pragma once

#include <SDL2/SDL_ttf.h>

#include <string>

namespace engine {

// The SDL_ttf functions text is drawn with. On the desktop the library is
// loaded the first time text is laid out or drawn, so a run that draws none
// (headless, most tests and tools) never loads it, nor FreeType and
// HarfBuzz behind it; where it is linked in (MERGEKEEP_LINKED_SDL_LIBRARIES)
// the functions are its own. Loading is safe from any thread.
struct FontLibrary {
  // Loads it on first use; null (and why in error) when it cannot be loaded.
  static const FontLibrary* Load(std::string& error);

  int (*Init)() = nullptr;
  void (*Quit)() = nullptr;
  TTF_Font* (*OpenFont)(const char* file, int size) = nullptr;
  void (*CloseFont)(TTF_Font* font) = nullptr;
  int (*SetFontSize)(TTF_Font* font, int size) = nullptr;
  void (*SetFontStyle)(TTF_Font* font, int style) = nullptr;
  void (*SetFontOutline)(TTF_Font* font, int outline) = nullptr;
  int (*FontHeight)(const TTF_Font* font) = nullptr;
  int (*FontLineSkip)(const TTF_Font* font) = nullptr;
  int (*SizeUTF8)(TTF_Font* font, const char* text, int* w, int* h) = nullptr;
  SDL_Surface* (*RenderUTF8_Blended)(TTF_Font* font, const char* text, SDL_Color color) = nullptr;
};

}  // namespace engine
