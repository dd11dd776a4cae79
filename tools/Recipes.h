#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Synth.h"

namespace sfx {

// One generated clip: its path below Audio/ (no extension), how loud its
// loudest sample is (0..1: music sits under the effects) and how to make it.
struct Recipe {
  std::string path;
  float peak;
  std::function<Track()> make;
};

std::vector<Recipe> SoundEffects();
std::vector<Recipe> MusicLoops();

}  // namespace sfx
