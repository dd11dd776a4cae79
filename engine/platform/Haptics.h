#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// The feedback patterns the game asks for, from the faintest to the strongest
// tap, and three that tell the outcome of an action.
enum class HapticPreset {
  Tick,     // a scroll notch, a picture changing in a shuffle
  Tap,      // a light touch
  Bump,     // a medium knock
  Thud,     // a heavy blow
  Snap,     // a short, hard click
  Cushion,  // a soft, rounded push
  Success,  // two rising taps
  Warning,  // two even knocks
  Failure,  // three falling knocks
  Count
};

// One rumble of a pattern: motor strengths 0..1 (low = the heavy motor,
// high = the light one), how long it lasts and the pause before the next.
struct HapticPulse {
  float low;
  float high;
  int durationMs;
  int pauseAfterMs;
};

// Plays presets as game-controller rumble when a pad that can rumble is
// connected, and does nothing otherwise (there is no phone motor on a desktop).
// The global switch is the player's vibration setting. Main thread only.
class Haptics {
 public:
  // Starts SDL's game-controller support; false when it is not available,
  // in which case plays are still counted but never reach a device.
  static bool Init();
  static void Shutdown();

  static void SetEnabled(bool enabled);
  static bool enabled();

  // Plays the preset unless the switch is off (force plays it regardless;
  // the game itself never forces). The first pulse starts at once, later ones
  // from Update.
  static void Play(HapticPreset preset, bool force = false);
  // Called once a frame by the runner: sends the pulses that are due.
  static void Update();

  static const std::vector<HapticPulse>& Pattern(HapticPreset preset);
  static const char* PresetName(HapticPreset preset);

  // A pad that can rumble is open (looked for again when none is).
  static bool padConnected();
  // Plays that passed the switch, the last of them, and pulses a pad received.
  static std::uint64_t playCount();
  static std::optional<HapticPreset> lastPlayed();
  static std::uint64_t rumbleCount();
  static void ResetCounters();
};

}  // namespace engine
