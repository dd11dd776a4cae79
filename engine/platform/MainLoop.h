#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Who calls the window's frames. On the desktop the game does, in a loop that
// waits out each frame's remaining time; in a browser the page does, once per
// animation frame, and the call that starts the loop never returns to its
// caller (its stack stays as it is for the page's lifetime).
class MainLoop {
 public:
  // Calls step once per displayed frame until it returns false, then finish,
  // and gives finish's exit code back (on the desktop; in a browser the page
  // is told the code instead).
  // ready, if given, holds the first frame back until it says yes: a page
  // shows its loading notice meanwhile (a desktop window's first frame waits
  // for what it needs by itself, so there it is not asked).
  static int Run(std::function<bool()> step, std::function<int()> finish, std::function<bool()> ready = {});
  // The platform paces the frames itself: a frame need not wait out its time.
  static bool PacesFrames();
  // Window flags the platform's window needs beside the game's own (SDL_WindowFlags).
  static std::uint32_t WindowFlags();
};

}  // namespace engine
