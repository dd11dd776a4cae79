#pragma once

#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

// Makes the SDL renderer for a window: the accelerated one where there is a
// GPU to accelerate it, else SDL's software renderer. An OpenGL driver that
// itself draws in software (Mesa's llvmpipe or softpipe, in a virtual display
// or on a machine without a GPU) is set aside for the software renderer:
// it costs more processor time and memory for the same pictures. On Linux a
// machine without a GPU render device (/dev/dri/renderD*) does not try
// OpenGL at all. The choice is logged. SDL_RENDER_DRIVER in the environment, when set, decides instead.
class WindowRendererChoice {
 public:
  // Null (SDL_GetError says why) when no renderer can be made.
  static SDL_Renderer* Make(SDL_Window* window);
  // Whether a GL driver's name (GL_RENDERER) is a software rasteriser's.
  static bool IsSoftwareRasteriser(const std::string& glRenderer);
};

}  // namespace engine
