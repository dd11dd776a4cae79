/*
 * Checks the player's accessibility choices against the settings store: the defaults of an empty
 * store, the entry each setter writes, and how odd stored numbers are read. The volume setters
 * also act on the audio channels, which live outside the store, so the fixture has to put back
 * both.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Scripts/Utilities/AccessibilitySettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/platform/StoredSettings.h"

namespace {

using Utilities::AccessibilitySettings;

class AccessibilitySettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::StoredSettings::instance().DeleteAll(); }
  void TearDown() override {
    // Clearing the store does not touch the channels. Without the two calls below, the volumes 0.3
    // and 0.7 set by one test would still hold in the next.
    engine::StoredSettings::instance().DeleteAll();
    engine::AudioSystem::SetChannelVolume(engine::AudioChannel::Music, 1);
    engine::AudioSystem::SetChannelVolume(engine::AudioChannel::Effects, 1);
  }
};

TEST_F(AccessibilitySettingsTest, DefaultsWhenNothingIsStored) {
  EXPECT_EQ(AccessibilitySettings::TextSizePercent(), 100);
  EXPECT_FLOAT_EQ(AccessibilitySettings::TextScale(), 1.0f);
  EXPECT_FALSE(AccessibilitySettings::ReducedMotion());
  EXPECT_EQ(AccessibilitySettings::MusicVolumePercent(), 100);
  EXPECT_EQ(AccessibilitySettings::EffectsVolumePercent(), 100);
  EXPECT_FALSE(AccessibilitySettings::AutoSummonByTap());
  // With reduced motion off, the requested time comes back unchanged, even below 0.3 s.
  EXPECT_FLOAT_EQ(AccessibilitySettings::FadeSeconds(0.1f), 0.1f);
}

TEST_F(AccessibilitySettingsTest, ChoicesAreStoredOneEntryEach) {
  AccessibilitySettings::SetTextSizePercent(150);
  AccessibilitySettings::SetReducedMotion(true);
  AccessibilitySettings::SetMusicVolumePercent(30);
  AccessibilitySettings::SetEffectsVolumePercent(70);
  AccessibilitySettings::SetAutoSummonByTap(true);
  engine::StoredSettings& s = engine::StoredSettings::instance();
  // The fallback 0 differs from each value expected here, so an entry that was never written fails
  // the check.
  EXPECT_EQ(s.GetInt("TextSizePercent", 0), 150);
  EXPECT_EQ(s.GetInt("ReducedMotion", 0), 1);
  EXPECT_EQ(s.GetInt("MusicVolumePercent", 0), 30);
  EXPECT_EQ(s.GetInt("EffectsVolumePercent", 0), 70);
  EXPECT_EQ(s.GetInt("AutoSummonByTap", 0), 1);
  EXPECT_FLOAT_EQ(AccessibilitySettings::TextScale(), 1.5f);
  // Reduced motion holds fades and flashes at 0.3 s at least.
  EXPECT_FLOAT_EQ(AccessibilitySettings::FadeSeconds(0.1f), 0.3f);
  EXPECT_FLOAT_EQ(AccessibilitySettings::FadeSeconds(0.5f), 0.5f);
  // The volumes reach the audio channels at once.
  EXPECT_FLOAT_EQ(engine::AudioSystem::channelVolume(engine::AudioChannel::Music), 0.3f);
  EXPECT_FLOAT_EQ(engine::AudioSystem::channelVolume(engine::AudioChannel::Effects), 0.7f);
}

TEST_F(AccessibilitySettingsTest, StoredNumbersOutOfRangeReadAsTheNearestChoice) {
  struct Case {
    const char* key;
    int stored;
    int read;
  };
  engine::StoredSettings& s = engine::StoredSettings::instance();
  // Text size goes to the nearest step: 130 is 5 away from 125 but 20 away from 150, so it reads
  // as 125. Volumes are held within 0 to 100, so -5 reads as 0 and 250 as 100. INT32_MIN is the
  // case where careless distance arithmetic would overflow.
  for (const Case& c : {Case{"TextSizePercent", 0, 100}, Case{"TextSizePercent", 130, 125},
                        Case{"TextSizePercent", 9999, 150}, Case{"MusicVolumePercent", -5, 0},
                        Case{"MusicVolumePercent", 250, 100}, Case{"EffectsVolumePercent", INT32_MIN, 0}}) {
    s.SetInt(c.key, c.stored);
    // A new capture in each round, so the line found below comes from this read and not from an
    // earlier one.
    engine::Debug::Capture log;
    const int read = std::string(c.key) == "TextSizePercent"    ? AccessibilitySettings::TextSizePercent()
                     : std::string(c.key) == "MusicVolumePercent" ? AccessibilitySettings::MusicVolumePercent()
                                                                  : AccessibilitySettings::EffectsVolumePercent();
    EXPECT_EQ(read, c.read) << c.key << " " << c.stored;
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().text.find(c.key), std::string::npos);
    // Reading never writes: the odd number stays for the player to see.
    EXPECT_EQ(s.GetInt(c.key, 0), c.stored);
  }
}

}  // namespace
