/*
 * Turns a clip kind into its name; a value outside the enum comes back as "Sounds".
 */
#include "Scripts/Audio/SoundType.h"

namespace Audio {

const char* ToString(SoundType type) {
  switch (type) {
    case SoundType::Sounds: return "Sounds";
    case SoundType::MusicMainMenu: return "MusicMainMenu";
    case SoundType::MusicGamePlay: return "MusicGamePlay";
  }
  return "Sounds";
}

}  // namespace Audio
