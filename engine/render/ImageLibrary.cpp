/*
 * Fills a table of the SDL_image functions for loading and saving pictures, linked in or looked up
 * by name.
 */
#include "engine/render/ImageLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

const ImageLibrary* ImageLibrary::Load(std::string& error) {
  return LoadOnce<ImageLibrary>(error, [](ImageLibrary& l) -> std::string {
#ifdef MERGEKEEP_LINKED_SDL_LIBRARIES
    // Filled by position: the order must be that of the fields in the struct.
    l = {&IMG_Load, &IMG_LoadSizedSVG_RW, &IMG_SavePNG_RW};
    return {};
#else
    SharedLibrary lib("libSDL2_image-2.0.so.0");
    if (!lib.Find(l.LoadFile, "IMG_Load") || !lib.Find(l.LoadSizedSVG_RW, "IMG_LoadSizedSVG_RW") ||
        !lib.Find(l.SavePNG_RW, "IMG_SavePNG_RW")) {
      return "the picture library could not be loaded: " + lib.error();
    }
    return {};
#endif
  });
}

}  // namespace engine
