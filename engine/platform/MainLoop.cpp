/*
 * Runs the desktop loop: step repeats until it returns false, then finish supplies the exit code.
 */
#include "engine/platform/MainLoop.h"

#include <utility>

namespace engine {

int MainLoop::Run(std::function<bool()> step, std::function<int()> finish, std::function<bool()>) {
  while (step()) {
  }
  return finish();
}

bool MainLoop::PacesFrames() { return false; }

std::uint32_t MainLoop::WindowFlags() { return 0; }

}  // namespace engine
