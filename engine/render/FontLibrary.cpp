/*
 * Fills a table of SDL_ttf function pointers, from the linked-in library or by name from the
 * shared one, and hands it out through LoadOnce.
 */
#include "engine/render/FontLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

const FontLibrary* FontLibrary::Load(std::string& error) {
  return LoadOnce<FontLibrary>(error, [](FontLibrary& l) -> std::string {
#ifdef MERGEKEEP_LINKED_SDL_LIBRARIES
    // Filled by position, so the order must match the fields: SetFontStyle and SetFontOutline have
    // the same signature, and swapping them would still compile.
    l = {&TTF_Init, &TTF_Quit, &TTF_OpenFont, &TTF_CloseFont, &TTF_SetFontSize, &TTF_SetFontStyle,
         &TTF_SetFontOutline, &TTF_FontHeight, &TTF_FontLineSkip, &TTF_SizeUTF8, &TTF_RenderUTF8_Blended};
    return {};
#else
    SharedLibrary lib("libSDL2_ttf-2.0.so.0");
    // The chain stops at the first name not found, so one absent function fails the whole load.
    if (!lib.Find(l.Init, "TTF_Init") || !lib.Find(l.Quit, "TTF_Quit") || !lib.Find(l.OpenFont, "TTF_OpenFont") ||
        !lib.Find(l.CloseFont, "TTF_CloseFont") || !lib.Find(l.SetFontSize, "TTF_SetFontSize") ||
        !lib.Find(l.SetFontStyle, "TTF_SetFontStyle") || !lib.Find(l.SetFontOutline, "TTF_SetFontOutline") ||
        !lib.Find(l.FontHeight, "TTF_FontHeight") || !lib.Find(l.FontLineSkip, "TTF_FontLineSkip") ||
        !lib.Find(l.SizeUTF8, "TTF_SizeUTF8") || !lib.Find(l.RenderUTF8_Blended, "TTF_RenderUTF8_Blended")) {
      return "the text library could not be loaded: " + lib.error();
    }
    return {};
#endif
  });
}

}  // namespace engine
