/*
 * Keeps the player's text size, motion, volume and summon choices in the stored settings and
 * passes text scale and volumes on to the engine. Getters read the store on each call and correct
 * out-of-range numbers; setters for size and volume store a corrected value and apply it at once.
 * Apply pushes the stored size and volumes to the engine together.
 */
#include "Scripts/Utilities/AccessibilitySettings.h"

#include <algorithm>
#include <string>

#include "Scripts/Utilities/StoredSettingsForms.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/platform/StoredSettings.h"
#include "engine/ui/Text.h"

namespace Utilities {

namespace {

using engine::StoredSettings;

// Only the returned value is clamped; the stored entry stays as it was, so the warning repeats on
// each read. With limits 0 to 100, a stored 130 is read as 100.
int StoredPercent(const char* key, int fallback, int low, int high) {
  const int stored = StoredSettings::instance().GetInt(key, fallback);
  const int held = std::clamp(stored, low, high);
  if (held != stored) {
    engine::Debug::LogWarning(std::string("The stored entry \"") + key + "\" holds " + std::to_string(stored) +
                              ", outside " + std::to_string(low) + " to " + std::to_string(high) + "; it is read as " +
                              std::to_string(held));
  }
  return held;
}

// The nearest of the offered text sizes.
int NearestTextSize(int percent) {
  // The cut-offs are the midpoints 112.5 and 137.5 rounded up to whole percents: 112 gives 100,
  // 113 and 137 give 125, 138 gives 150.
  if (percent < 113) return 100;
  if (percent < 138) return 125;
  return 150;
}

void ApplyVolume(engine::AudioChannel channel, int percent) {
  engine::AudioSystem::SetChannelVolume(channel, static_cast<float>(percent) / 100.0f);
}

}  // namespace

int AccessibilitySettings::TextSizePercent() {
  // A missing entry falls back to 100, an offered size, so it causes no warning.
  const int stored = StoredSettings::instance().GetInt(kTextSizeKey, 100);
  const int size = NearestTextSize(stored);
  if (size != stored) {
    engine::Debug::LogWarning(std::string("The stored entry \"") + kTextSizeKey + "\" holds " + std::to_string(stored) +
                              ", not 100, 125 or 150; it is read as " + std::to_string(size));
  }
  return size;
}

void AccessibilitySettings::SetTextSizePercent(int percent) {
  // Stored first, because TextScale reads the value back from the store: 130 is saved as 125 and
  // applied as 1.25.
  StoredSettings::instance().SetInt(kTextSizeKey, NearestTextSize(percent));
  engine::Text::SetSizeScale(TextScale());
}

float AccessibilitySettings::TextScale() { return static_cast<float>(TextSizePercent()) / 100.0f; }

bool AccessibilitySettings::ReducedMotion() { return StoredSettingsForms::GetBool(kReducedMotionKey, false); }

void AccessibilitySettings::SetReducedMotion(bool on) { StoredSettingsForms::SetBool(kReducedMotionKey, on); }

float AccessibilitySettings::FadeSeconds(float seconds) {
  // Reduced motion only lengthens short fades; one already longer than the minimum keeps its
  // length.
  return ReducedMotion() ? std::max(seconds, kMinReducedMotionFade) : seconds;
}

int AccessibilitySettings::MusicVolumePercent() { return StoredPercent(kMusicVolumeKey, 100, 0, 100); }

void AccessibilitySettings::SetMusicVolumePercent(int percent) {
  // Clamped before storing, so the getter later reads it back without a warning.
  const int held = std::clamp(percent, 0, 100);
  StoredSettings::instance().SetInt(kMusicVolumeKey, held);
  ApplyVolume(engine::AudioChannel::Music, held);
}

int AccessibilitySettings::EffectsVolumePercent() { return StoredPercent(kEffectsVolumeKey, 100, 0, 100); }

void AccessibilitySettings::SetEffectsVolumePercent(int percent) {
  const int held = std::clamp(percent, 0, 100);
  StoredSettings::instance().SetInt(kEffectsVolumeKey, held);
  ApplyVolume(engine::AudioChannel::Effects, held);
}

bool AccessibilitySettings::AutoSummonByTap() { return StoredSettingsForms::GetBool(kAutoSummonByTapKey, false); }

void AccessibilitySettings::SetAutoSummonByTap(bool on) { StoredSettingsForms::SetBool(kAutoSummonByTapKey, on); }

// Reduced motion and summoning by tap are not pushed here; their getters read the store when
// asked.
void AccessibilitySettings::Apply() {
  engine::Text::SetSizeScale(TextScale());
  ApplyVolume(engine::AudioChannel::Music, MusicVolumePercent());
  ApplyVolume(engine::AudioChannel::Effects, EffectsVolumePercent());
}

}  // namespace Utilities
