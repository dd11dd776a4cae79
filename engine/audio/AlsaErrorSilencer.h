#pragma once

namespace engine {

// ALSA prints its own errors to stderr (a machine without a sound card gets
// a screenful at every start) before SDL can report them. Install() points
// ALSA's error handler at nothing, through the same libasound that SDL loads
// later, so only the game's own line about the missing card remains.
class AlsaErrorSilencer {
 public:
  // Safe to call more than once; false when no libasound is present (then
  // nothing of ALSA can print either).
  static bool Install();
};

}  // namespace engine
