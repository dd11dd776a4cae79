/*
 * Keeps three on/off switches in the settings store. A read falls back to on when the key has no
 * entry; a write goes through one helper that saves at once, so a change does not wait for a later
 * save.
 */
#include "Scripts/MainMenuUI/MenuSettings.h"

#include "Scripts/Utilities/StoredSettingsForms.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/StoredSettings.h"

namespace MainMenuUI {

namespace {
using Utilities::StoredSettingsForms;

void Store(const char* key, bool on) {
  StoredSettingsForms::SetBool(key, on);
  engine::StoredSettings::instance().Save();
}
}  // namespace

bool MenuSettings::SoundEffects() { return StoredSettingsForms::GetBool("SoundEffects", true); }
bool MenuSettings::Music() { return StoredSettingsForms::GetBool("Music", true); }
bool MenuSettings::Vibrations() { return StoredSettingsForms::GetBool("Vibrations", true); }
void MenuSettings::SetSoundEffects(bool on) { Store("SoundEffects", on); }
void MenuSettings::SetMusic(bool on) { Store("Music", on); }
void MenuSettings::SetVibrations(bool on) {
  Store("Vibrations", on);
  // The haptics service keeps its own enabled state, so storing the switch alone would not change
  // it.
  engine::Haptics::SetEnabled(on);
}

}  // namespace MainMenuUI
