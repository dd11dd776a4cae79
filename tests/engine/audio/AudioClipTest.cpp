/*
 * Checks how AudioClip loads sound files: length and format from the headers, streaming, caching
 * by path, and what happens on missing or broken files. Tests build small WAV and Ogg files in a
 * temporary resource folder and load them by resource path without an extension. The fixture
 * starts AudioSystem before each test and shuts it down after. Loads share one cache, so paths
 * within a test are kept distinct unless the cache itself is being tested.
 */
#include <gtest/gtest.h>

#include "AudioTestFiles.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"

namespace {

using audiotest::MakeWav;
using audiotest::WavLayout;
using engine::AudioClip;

// A warning line that mentions every one of the pieces.
bool Warned(const engine::Debug::Capture& log, const std::string& a, const std::string& b) {
  for (const auto& line : log.lines()) {
    // Both pieces must stand in the same warning; two warnings with one piece each do not count.
    if (line.level == engine::LogLevel::Warning && line.text.find(a) != std::string::npos &&
        line.text.find(b) != std::string::npos) {
      return true;
    }
  }
  return false;
}

class AudioClipTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::AudioSystem::Init(true); }
  void TearDown() override { engine::AudioSystem::Shutdown(); }
  // As a member it is built before SetUp and destroyed after TearDown, so the files outlast the
  // audio system.
  audiotest::TempResources res;
};

struct LengthCase {
  const char* label;
  WavLayout wav;
  double seconds;
};

TEST_F(AudioClipTest, LengthComesFromTheWavHeaders) {
  // Length is frames divided by rate, whatever the channels and bits: 11025 frames at 22050 Hz
  // give 0.5 s in stereo too. Rows without a rate use 8000 Hz, so 400000 frames last 50 s. RIFF
  // pads a chunk of odd size with one byte, so the reader must skip 70002 bytes for the 70001 of
  // the last row.
  const LengthCase cases[] = {
      {"44.1 kHz mono 16-bit", {.rate = 44100, .channels = 1, .bits = 16, .frames = 88200}, 2.0},
      {"22.05 kHz stereo 16-bit", {.rate = 22050, .channels = 2, .bits = 16, .frames = 11025}, 0.5},
      {"8 kHz mono 8-bit", {.rate = 8000, .channels = 1, .bits = 8, .frames = 12000}, 1.5},
      {"48 kHz stereo float", {.rate = 48000, .channels = 2, .bits = 32, .frames = 12000, .format = 3}, 0.25},
      {"odd chunk before the data", {.frames = 4000, .oddChunkFirst = true}, 0.5},
      {"open-ended data size", {.frames = 2000, .openEndedSize = true}, 0.25},
      // Only the headers at the start of a long file are read: these reach past them.
      {"open-ended data size, long", {.frames = 400000, .openEndedSize = true}, 50.0},
      {"long chunk before the data", {.frames = 800, .junkBytes = 100000}, 0.1},
      {"odd long chunk before the data", {.frames = 800, .junkBytes = 70001}, 0.1},
  };
  int i = 0;
  for (const auto& c : cases) {
    // A path of its own for each case, or the cache would answer with an earlier clip.
    const std::string path = "Audio/len" + std::to_string(i++);
    res.Write(path + ".wav", MakeWav(c.wav));
    auto clip = AudioClip::Load(path);
    ASSERT_NE(clip, nullptr) << c.label;
    EXPECT_NEAR(clip->length(), c.seconds, 1e-9) << c.label;
    EXPECT_EQ(clip->frequency(), c.wav.rate) << c.label;
    EXPECT_EQ(clip->channels(), c.wav.channels) << c.label;
  }
}

TEST_F(AudioClipTest, AStreamedClipKnowsItsLengthAndHoldsNoSamples) {
  res.Write("Audio/theme.wav", MakeWav({.rate = 22050, .bits = 16, .frames = 44100}));
  res.Write("Audio/click.wav", MakeWav({.frames = 800}));
  auto theme = AudioClip::LoadStreamed("Audio/theme");
  ASSERT_NE(theme, nullptr);
  EXPECT_TRUE(theme->streamed());
  EXPECT_NEAR(theme->length(), 2.0, 1e-9);
  // 44100 frames at 22050 Hz make the two seconds, known here although nothing has been decoded.
  EXPECT_EQ(theme->decodedBytes(), 0u);
  // The cache gives a clip as it was first loaded, whichever way it is asked for again.
  EXPECT_EQ(AudioClip::Load("Audio/theme"), theme);
  auto click = AudioClip::Load("Audio/click");
  ASSERT_NE(click, nullptr);
  EXPECT_FALSE(click->streamed());
  // Asking for streaming does not convert a clip that is already cached whole; the same object
  // comes back.
  EXPECT_EQ(AudioClip::LoadStreamed("Audio/click"), click);
  EXPECT_EQ(AudioClip::LoadStreamed("Audio/none"), nullptr);
}

TEST_F(AudioClipTest, OggLengthComesFromTheLastPageAndWavIsPreferred) {
  res.Write("Audio/theme.ogg", audiotest::MakeOggVorbis(44100, 2, 44100 * 3));
  auto ogg = AudioClip::Load("Audio/theme");
  ASSERT_NE(ogg, nullptr);
  EXPECT_NEAR(ogg->length(), 3.0, 1e-9);
  EXPECT_EQ(ogg->channels(), 2);

  res.Write("Audio/both.ogg", audiotest::MakeOggVorbis(44100, 2, 44100 * 3));
  res.Write("Audio/both.wav", MakeWav({.frames = 8000}));
  auto both = AudioClip::Load("Audio/both");
  ASSERT_NE(both, nullptr);
  // The two files differ in length on purpose: 8000 frames at 8000 Hz are 1 s against 3 s for the
  // Ogg, so the length shows which one was read.
  EXPECT_NEAR(both->length(), 1.0, 1e-9);
  EXPECT_EQ(both->file().extension(), ".wav");
}

TEST_F(AudioClipTest, LoadsAreCachedByPathAndNamedAfterTheFile) {
  res.Write("Audio/Sfx/button_click.wav", MakeWav({}));
  auto first = AudioClip::Load("Audio/Sfx/button_click");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "button_click");
  EXPECT_EQ(first->resourcePath(), "Audio/Sfx/button_click");
  EXPECT_EQ(AudioClip::Load("Audio/Sfx/button_click"), first);

  AudioClip::ClearCache();
  auto reloaded = AudioClip::Load("Audio/Sfx/button_click");
  ASSERT_NE(reloaded, nullptr);
  // first is still held, so the new clip cannot have been given its address and the comparison is
  // meaningful.
  EXPECT_NE(reloaded, first);
  EXPECT_NEAR(first->length(), 1.0, 1e-9);  // the old copy stays usable
}

TEST_F(AudioClipTest, MissingOrRefusedPathsGiveNullWithoutAWarning) {
  engine::Debug::Capture log;
  EXPECT_EQ(AudioClip::Load("Audio/no_such_clip"), nullptr);
  EXPECT_EQ(AudioClip::Load("../outside"), nullptr);
  EXPECT_EQ(AudioClip::Load(""), nullptr);
  EXPECT_TRUE(log.lines().empty());  // the caller words its own "not found"
  // A failed load leaves no entry behind. The count covers the whole cache, so the test also
  // relies on starting with an empty one.
  EXPECT_EQ(AudioClip::cacheSize(), 0u);
}

TEST_F(AudioClipTest, UnreadableFilesGiveNullAndAWarningNamingFileAndFault) {
  std::string adpcm = MakeWav({});
  // The RIFF header takes 12 bytes and the chunk's name and size 8 more, so the tag starts at byte
  // 20 and the channel count at 22, both low byte first.
  adpcm[20] = 2;  // format tag
  std::string noChannels = MakeWav({});
  noChannels[22] = 0;
  // Twelve bytes are "RIFF", the size and "WAVE", with no chunk after them.
  const std::string riffOnly = MakeWav({}).substr(0, 12);
  std::string truncatedFmt = MakeWav({}).substr(0, 12);
  // The length of 10 is spelled out because the literal contains zeros, which would otherwise end
  // it early. The chunk announces 16 bytes and delivers 2.
  truncatedFmt += std::string("fmt \x10\0\0\0\x01\0", 10);
  const struct {
    const char* label;
    std::string bytes;
    const char* fault;
  } cases[] = {
      {"not a sound file", "hello, world", "neither a RIFF/WAVE nor an Ogg file"},
      {"no chunks", riffOnly, "no \"fmt \" chunk"},
      {"truncated format", truncatedFmt, "truncated \"fmt \" chunk"},
      {"compressed WAV", adpcm, "WAV encoding 2"},
      {"zero channels", noChannels, "zero channels"},
      {"no samples", MakeWav({.frames = 0}), "holds no samples"},
  };
  int i = 0;
  for (const auto& c : cases) {
    const std::string path = "Audio/bad" + std::to_string(i++);
    const auto file = res.Write(path + ".wav", c.bytes);
    // A new capture for each case, so a warning from the case before cannot satisfy this one.
    engine::Debug::Capture log;
    EXPECT_EQ(AudioClip::Load(path), nullptr) << c.label;
    EXPECT_TRUE(Warned(log, file.string(), c.fault)) << c.label;
  }
  EXPECT_EQ(AudioClip::cacheSize(), 0u);
}

}  // namespace
