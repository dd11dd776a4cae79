/*
 * Checks the rule that decides whether a preset plays, the bookkeeping without a pad and the form
 * of the presets' patterns. The switch, the counters and the device are static, so SetUp and
 * TearDown put them back around each test. Play counts a request that passes the switch or is
 * forced, even with no device to reach; rumbleCount is kept apart from that.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"

namespace {

using engine::HapticPreset;
using engine::Haptics;

class HapticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    Haptics::SetEnabled(true);
    Haptics::ResetCounters();
  }
  void TearDown() override {
    Haptics::Shutdown();
    Haptics::SetEnabled(true);
  }
};

TEST_F(HapticsTest, TheSwitchDecidesWhetherAPresetPlays) {
  Haptics::Play(HapticPreset::Bump);
  EXPECT_EQ(Haptics::playCount(), 1u);
  EXPECT_EQ(Haptics::lastPlayed(), HapticPreset::Bump);

  Haptics::SetEnabled(false);
  Haptics::Play(HapticPreset::Thud);
  // A play stopped by the switch leaves both records alone, so lastPlayed still names the bump.
  EXPECT_EQ(Haptics::playCount(), 1u);
  EXPECT_EQ(Haptics::lastPlayed(), HapticPreset::Bump);

  Haptics::Play(HapticPreset::Failure, /*force=*/true);
  EXPECT_EQ(Haptics::playCount(), 2u);
  EXPECT_EQ(Haptics::lastPlayed(), HapticPreset::Failure);
}

TEST_F(HapticsTest, WithoutAPadPlaysAreCountedButReachNoDevice) {
  Haptics::Init();  // may or may not find game-controller support here; neither is an error
  if (Haptics::padConnected()) GTEST_SKIP() << "a game controller is connected to this machine";
  Haptics::Play(HapticPreset::Success);
  // Thirty frames are 500 ms, the longest a pattern may last, so a whole pattern has time to run
  // out before the counters are read.
  for (int frame = 0; frame < 30; ++frame) {
    engine::Time::BeginFrame(1.0f / 60);
    Haptics::Update();
  }
  EXPECT_EQ(Haptics::playCount(), 1u);
  EXPECT_EQ(Haptics::rumbleCount(), 0u);
  Haptics::Shutdown();
  Haptics::Play(HapticPreset::Tick);  // after shutdown too
  Haptics::Update();
  EXPECT_EQ(Haptics::playCount(), 2u);
}

TEST_F(HapticsTest, EveryPresetIsAShortPatternOfValidPulses) {
  std::set<std::string> names;
  for (int i = 0; i < static_cast<int>(HapticPreset::Count); ++i) {
    const auto preset = static_cast<HapticPreset>(i);
    const auto& pattern = Haptics::Pattern(preset);
    ASSERT_FALSE(pattern.empty()) << Haptics::PresetName(preset);
    int totalMs = 0;
    for (const auto& pulse : pattern) {
      EXPECT_TRUE(pulse.low >= 0 && pulse.low <= 1 && pulse.high >= 0 && pulse.high <= 1) << Haptics::PresetName(preset);
      EXPECT_GT(pulse.durationMs, 0) << Haptics::PresetName(preset);
      // One strength may be 0, but a pulse with both at 0 would be a pause, which pauseAfterMs is
      // for.
      EXPECT_GT(pulse.low + pulse.high, 0) << Haptics::PresetName(preset);
      totalMs += pulse.durationMs + pulse.pauseAfterMs;
    }
    EXPECT_LE(totalMs, 500) << Haptics::PresetName(preset);  // feedback, not a buzz
    names.insert(Haptics::PresetName(preset));
  }
  EXPECT_EQ(names.size(), static_cast<size_t>(HapticPreset::Count));
}

}  // namespace
