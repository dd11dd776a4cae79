/*
 * Picks an accelerated or a software SDL renderer for a window. Make looks for a render device
 * first, then creates the accelerated renderer and asks its OpenGL driver for a name, which needs
 * a live context. A non-empty SDL_RENDER_DRIVER skips both checks, but the software renderer stays
 * the last resort.
 */
#include "engine/render/WindowRendererChoice.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// The GL driver's name for itself when the renderer draws through OpenGL, else empty.
std::string GlRendererName(SDL_Renderer* sdl) {
  SDL_RendererInfo info{};
  // Matching the start of the name takes in "opengles2" as well as "opengl".
  if (SDL_GetRendererInfo(sdl, &info) != 0 || !info.name || std::string_view(info.name).rfind("opengl", 0) != 0) {
    return {};
  }
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;  // GL_RENDERER
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// A Linux desktop with no GPU render device: its OpenGL could only draw in
// software, so trying it would load a whole driver for nothing.
bool NoGpuDevice() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  std::error_code ec;
  // With ec a missing directory does not throw; the loop runs zero times, and that counts as no
  // device.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
  }
  return true;
#else
  return false;
#endif
}

}  // namespace

bool WindowRendererChoice::IsSoftwareRasteriser(const std::string& glRenderer) {
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
    // Found anywhere in the name, since drivers add details around it. An empty name matches
    // nothing, so a renderer that is not OpenGL is kept.
    if (glRenderer.find(software) != std::string::npos) return true;
  }
  return false;
}

SDL_Renderer* WindowRendererChoice::Make(SDL_Window* window) {
  const char* asked = std::getenv("SDL_RENDER_DRIVER");
  const bool userChose = asked && *asked;
  if (!userChose && NoGpuDevice()) {
    if (SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) {
      Debug::Log("No GPU render device in /dev/dri: drawing with the software renderer");
      return sdl;
    }
  }
  SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (sdl && !userChose) {
    const std::string gl = GlRendererName(sdl);
    if (IsSoftwareRasteriser(gl)) {
      // SDL allows one renderer per window, so this one must go before the next is made.
      SDL_DestroyRenderer(sdl);
      sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
      if (sdl) {
        Debug::Log("The OpenGL driver draws in software (" + gl + "): drawing with the software renderer instead");
        return sdl;
      }
      Debug::LogWarning(std::string("The software renderer could not be made (") + SDL_GetError() +
                        "): drawing through OpenGL in software (" + gl + ")");
      // The first accelerated renderer is already destroyed, so it is made anew.
      return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
  }
  if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return sdl;
}

}  // namespace engine
