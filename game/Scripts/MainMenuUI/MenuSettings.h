#pragma once

namespace MainMenuUI {

// The player's sound, music and vibration switches, stored as yes/no entries
// "SoundEffects", "Music" and "Vibrations" (on when absent).
class MenuSettings {
 public:
  static bool SoundEffects();
  static bool Music();
  static bool Vibrations();
  static void SetSoundEffects(bool on);
  static void SetMusic(bool on);
  // Also switches the haptics service.
  static void SetVibrations(bool on);
};

}  // namespace MainMenuUI
