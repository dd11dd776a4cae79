#pragma once

#include <string>

#include "Scripts/Audio/SoundType.h"

namespace Audio {

// One entry of the audio manager's catalogue: the name the game plays it by,
// its kind, and its file below Resources/ with the extension
// ("Audio/Sfx/button_click.wav").
struct AudioItem {
  std::string UniqueName;
  SoundType Type = SoundType::Sounds;
  std::string ResourcesPath;
};

}  // namespace Audio
