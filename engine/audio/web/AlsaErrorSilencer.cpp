#include "engine/audio/AlsaErrorSilencer.h"

namespace engine {

// A browser's sound is Web Audio: there is no ALSA to silence (and a page loads no libraries).
bool AlsaErrorSilencer::Install() { return false; }

}  // namespace engine
