#pragma once

namespace Utilities {

// The player's accessibility choices, each one stored entry read on demand
// (defaults when absent; a stored number out of range reads as the nearest
// allowed choice, with a warning naming the entry). Writing a choice is one
// entry, so one store transaction, and applies it at once where the engine
// holds it (the channel volumes, the text size).
class AccessibilitySettings {
 public:
  static constexpr const char* kTextSizeKey = "TextSizePercent";
  static constexpr const char* kReducedMotionKey = "ReducedMotion";
  static constexpr const char* kMusicVolumeKey = "MusicVolumePercent";
  static constexpr const char* kEffectsVolumeKey = "EffectsVolumePercent";
  static constexpr const char* kAutoSummonByTapKey = "AutoSummonByTap";

  // 100, 125 or 150.
  static int TextSizePercent();
  static void SetTextSizePercent(int percent);
  // TextSizePercent as a factor (1, 1.25, 1.5).
  static float TextScale();

  static bool ReducedMotion();
  static void SetReducedMotion(bool on);
  // A fade or flash of `seconds`, no faster than 0.3 s while motion is reduced.
  static float FadeSeconds(float seconds);

  // 0..100.
  static int MusicVolumePercent();
  static void SetMusicVolumePercent(int percent);
  static int EffectsVolumePercent();
  static void SetEffectsVolumePercent(int percent);

  // A tap on the summon button switches automatic summoning on and off
  // (where the world allows it), instead of the long press.
  static bool AutoSummonByTap();
  static void SetAutoSummonByTap(bool on);

  // Puts the stored volumes into the audio system and the text size into the
  // texts (at start-up and after a wipe).
  static void Apply();

  static constexpr float kMinReducedMotionFade = 0.3f;
};

}  // namespace Utilities
