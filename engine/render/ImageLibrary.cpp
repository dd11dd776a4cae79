#include "engine/render/ImageLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

const ImageLibrary* ImageLibrary::Load(std::string& error) {
  static ImageLibrary library;
  // Made once, whichever thread asks first.
  static const std::string problem = [] {
#ifdef MERGEKEEP_LINKED_SDL_LIBRARIES
    library = {&IMG_Load, &IMG_LoadSizedSVG_RW, &IMG_SavePNG_RW};
    return std::string();
#else
    SharedLibrary lib("libSDL2_image-2.0.so.0");
    ImageLibrary& l = library;
    if (!lib.Find(l.LoadFile, "IMG_Load") || !lib.Find(l.LoadSizedSVG_RW, "IMG_LoadSizedSVG_RW") ||
        !lib.Find(l.SavePNG_RW, "IMG_SavePNG_RW")) {
      return "the picture library could not be loaded: " + lib.error();
    }
    return std::string();
#endif
  }();
  if (!problem.empty()) {
    error = problem;
    return nullptr;
  }
  return &library;
}

}  // namespace engine
