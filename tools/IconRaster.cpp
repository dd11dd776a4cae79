// mergekeep_icons: the notification icons as PNG files (desktop notification
// services read PNG everywhere, SVG only with an extra loader): each SVG of
// the source folder becomes a PNG of the given size in the output folder.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: mergekeep_icons SOURCE_DIR OUTPUT_DIR SIZE\n");
    return 2;
  }
  const std::filesystem::path source = argv[1], output = argv[2];
  const int size = std::atoi(argv[3]);
  if (size <= 0) {
    std::fprintf(stderr, "mergekeep_icons: SIZE must be a positive number of pixels\n");
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(output, ec);
  int failures = 0;
  for (const auto& entry : std::filesystem::directory_iterator(source, ec)) {
    if (entry.path().extension() != ".svg") continue;
    SDL_RWops* in = SDL_RWFromFile(entry.path().c_str(), "rb");
    SDL_Surface* picture = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in) SDL_RWclose(in);
    const std::filesystem::path png = output / entry.path().filename().replace_extension(".png");
    if (!picture || IMG_SavePNG(picture, png.c_str()) != 0) {
      std::fprintf(stderr, "mergekeep_icons: %s: %s\n", entry.path().c_str(), IMG_GetError());
      ++failures;
    }
    if (picture) SDL_FreeSurface(picture);
  }
  return failures == 0 ? 0 : 1;
}
