#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <malloc.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "AudioTestFiles.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDeviceOpener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;

// The SDL_mixer backend on SDL's dummy driver: it mixes in real time on its
// own thread, as a sound card would, but nothing is heard.
class MixerBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Time::Reset();
    ASSERT_TRUE(AudioSystem::Init(false));
  }
  void TearDown() override { AudioSystem::Shutdown(); }
  audiotest::TempResources res;
};

TEST_F(MixerBackendTest, OpensTheDummyDeviceAndGoesBackToSilentOnShutdown) {
  EXPECT_EQ(AudioSystem::backendName(), "sdl_mixer/dummy");
  AudioSystem::Shutdown();
  EXPECT_EQ(AudioSystem::backendName(), "silent");
}

TEST_F(MixerBackendTest, AClipEndReachesTheMainThreadAsAnEvent) {
  res.Write("Audio/blip.wav", audiotest::MakeWav({.rate = 44100, .bits = 16, .frames = 2205}));
  res.Write("Audio/hum.wav", audiotest::MakeWav({.rate = 22050, .channels = 2, .bits = 16, .frames = 22050}));
  auto blip = AudioClip::Load("Audio/blip");
  auto hum = AudioClip::Load("Audio/hum");
  ASSERT_TRUE(blip && hum);
  EXPECT_NEAR(blip->length(), 0.05, 1e-9);

  engine::Scene scene;
  auto* source = scene.CreateGameObject("Speaker")->AddComponent<AudioSource>();
  auto* music = scene.CreateGameObject("Music")->AddComponent<AudioSource>(engine::AudioChannel::Music);
  int ends = 0;
  source->onFinished += [&](const AudioClip&) { ++ends; };
  music->SetClip(hum);
  music->Play();
  source->SetClip(blip);
  source->Play();
  source->PlayOneShot(blip, 0.5f);
  EXPECT_EQ(AudioSystem::backend().voiceCount(), 3);

  // The device plays in real time: wait for it, as long as a busy machine may need (30 s at most).
  for (int i = 0; i < 3000 && ends < 2; ++i) {
    SDL_Delay(10);
    scene.Step(0.01f);
  }
  EXPECT_EQ(ends, 2);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(music->isPlaying());
  music->Stop();
  EXPECT_EQ(AudioSystem::backend().voiceCount(), 0);
}

TEST_F(MixerBackendTest, AFileThatOnlyLooksRightIsRefusedWhenItCannotBeDecoded) {
  const auto file = res.Write("Audio/fake.ogg", audiotest::MakeOggVorbis(44100, 1, 44100));
  engine::Debug::Capture log;
  EXPECT_EQ(AudioClip::Load("Audio/fake"), nullptr);
  bool warned = false;
  for (const auto& line : log.lines()) {
    warned |= line.level == engine::LogLevel::Warning && line.text.find(file.string()) != std::string::npos &&
              line.text.find("could not be decoded") != std::string::npos;
  }
  EXPECT_TRUE(warned);
}

TEST_F(MixerBackendTest, DecodedSamplesKeepTheirValuesInABufferOfTheirOwnSize) {
  // Mono at the device's rate (the music's form) and a rate the device resamples.
  for (const audiotest::WavLayout layout : {audiotest::WavLayout{.rate = 44100, .bits = 16, .frames = 88200},
                                            audiotest::WavLayout{.rate = 22050, .channels = 2, .bits = 8,
                                                                 .frames = 30000}}) {
    const auto file = res.Write("Audio/loop.wav", audiotest::MakeWav(layout)).string();
    std::string error;
    Mix_Chunk* fitted = engine::MixerAudioBackend::LoadSamples(file, error);
    ASSERT_NE(fitted, nullptr) << error;
    Mix_Chunk* plain = Mix_LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
    ASSERT_NE(plain, nullptr);
    ASSERT_EQ(fitted->alen, plain->alen);
    EXPECT_EQ(std::memcmp(fitted->abuf, plain->abuf, fitted->alen), 0);
    // The device is stereo 16-bit at 44.1 kHz: four bytes a frame at its rate.
    EXPECT_NEAR(fitted->alen, 4.0 * layout.frames * 44100 / layout.rate, 64);
    EXPECT_LT(malloc_usable_size(fitted->abuf), fitted->alen + 4096);
    Mix_FreeChunk(plain);
    Mix_FreeChunk(fitted);
  }
}

// What the mixer sends to the device, sample by sample (16-bit stereo), as
// long as recording is on: SDL_mixer's last step hands each mixed buffer
// over on its audio thread.
class MixedOutput {
 public:
  MixedOutput() { Mix_SetPostMix(&MixedOutput::Mixed, this); }
  ~MixedOutput() { Mix_SetPostMix(nullptr, nullptr); }
  void Record(bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    recording_ = on;
  }
  // Forgets what was recorded and records afresh.
  void Restart() {
    std::lock_guard<std::mutex> lock(mutex_);
    samples_.clear();
    recording_ = true;
  }
  std::vector<std::int16_t> samples() {
    std::lock_guard<std::mutex> lock(mutex_);
    return samples_;
  }
  // Waits (real time, 30 s at most on a busy machine) until at least count samples came after the first sound.
  bool WaitForSound(std::size_t count) {
    for (int i = 0; i < 3000; ++i) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto first = std::find_if(samples_.begin(), samples_.end(), [](std::int16_t v) { return v != 0; });
        if (first != samples_.end() && static_cast<std::size_t>(samples_.end() - first) >= count) return true;
      }
      SDL_Delay(10);
    }
    return false;
  }

 private:
  static void Mixed(void* self, Uint8* stream, int len) {
    auto* out = static_cast<MixedOutput*>(self);
    std::lock_guard<std::mutex> lock(out->mutex_);
    if (!out->recording_) return;
    const auto* v = reinterpret_cast<const std::int16_t*>(stream);
    out->samples_.insert(out->samples_.end(), v, v + len / 2);
  }
  std::mutex mutex_;
  bool recording_ = false;
  std::vector<std::int16_t> samples_;
};

// Every sample from the first sound on is near one of the levels (a silent
// sample anywhere there is a gap); how often the level changes.
struct Levels {
  bool gapless = true;
  int changes = 0;
  std::int16_t last = 0;
};
Levels Follow(const std::vector<std::int16_t>& samples, std::initializer_list<int> levels) {
  Levels seen;
  auto it = std::find_if(samples.begin(), samples.end(), [](std::int16_t v) { return v != 0; });
  int current = 0;
  for (; it != samples.end(); ++it) {
    int level = 0;
    for (int l : levels) {
      if (std::abs(*it - l) <= 64) level = l;
    }
    if (level == 0) {
      seen.gapless = false;
      break;
    }
    if (current != 0 && level != current) ++seen.changes;
    current = level;
    seen.last = *it;
  }
  return seen;
}

TEST_F(MixerBackendTest, MusicIsReadAsItPlaysAndLoopsWithoutAGap) {
  // A short loop of one level: each time round is a seam a gap would show at.
  res.Write("Audio/drone.wav", audiotest::MakeWav({.rate = 44100, .bits = 16, .frames = 2205, .constant = 6000}));
  res.Write("Audio/drone_copy.wav", audiotest::MakeWav({.rate = 44100, .bits = 16, .frames = 2205, .constant = 6000}));
  auto drone = AudioClip::LoadStreamed("Audio/drone");
  auto decoded = AudioClip::Load("Audio/drone_copy");
  ASSERT_TRUE(drone && decoded);
  EXPECT_TRUE(drone->streamed());
  EXPECT_EQ(drone->decodedBytes(), 0u);
  // Decoded whole for the device, the same clip holds four bytes a frame.
  EXPECT_EQ(decoded->decodedBytes(), 4u * 2205);

  MixedOutput output;
  output.Record(true);
  engine::Scene scene;
  auto* music = scene.CreateGameObject("Music")->AddComponent<AudioSource>(engine::AudioChannel::Music);
  music->SetClip(drone);
  music->Play();
  EXPECT_EQ(AudioSystem::backend().voiceCount(), 1);
  // Ten times round the loop.
  ASSERT_TRUE(output.WaitForSound(2 * 22050));
  output.Record(false);
  const Levels seen = Follow(output.samples(), {6000});
  EXPECT_TRUE(seen.gapless);
  EXPECT_TRUE(music->isPlaying());
  music->Stop();
  AudioSystem::Update();
  EXPECT_EQ(AudioSystem::backend().voiceCount(), 0);
}

TEST_F(MixerBackendTest, ChangingThePieceLeavesNoGapAndStoppedMusicFallsSilentAtTheFrameEnd) {
  res.Write("Audio/first.wav", audiotest::MakeWav({.rate = 44100, .bits = 16, .frames = 4410, .constant = 6000}));
  res.Write("Audio/second.wav", audiotest::MakeWav({.rate = 44100, .bits = 16, .frames = 4410, .constant = 12000}));
  auto first = AudioClip::LoadStreamed("Audio/first");
  auto second = AudioClip::LoadStreamed("Audio/second");
  ASSERT_TRUE(first && second);
  MixedOutput output;
  output.Record(true);
  engine::Scene scene;
  auto* music = scene.CreateGameObject("Music")->AddComponent<AudioSource>(engine::AudioChannel::Music);
  music->SetClip(first);
  music->Play();
  ASSERT_TRUE(output.WaitForSound(8820));
  // As the game changes the piece: stop the one, start the other, in one frame.
  music->Stop();
  music->SetClip(second);
  music->Play();
  AudioSystem::Update();
  ASSERT_TRUE(output.WaitForSound(8820 + 2 * 22050));
  const Levels changed = Follow(output.samples(), {6000, 12000});
  EXPECT_TRUE(changed.gapless);
  EXPECT_EQ(changed.changes, 1);
  EXPECT_NEAR(changed.last, 12000, 64);
  EXPECT_EQ(AudioSystem::backend().voiceCount(), 1);

  // Stopped with nothing after it, the music is silent once the frame ends.
  music->Stop();
  AudioSystem::Update();
  SDL_Delay(100);  // the buffers mixed before the stop play out
  output.Restart();
  for (int i = 0; i < 3000 && output.samples().size() < 8820; ++i) SDL_Delay(10);
  output.Record(false);
  const std::vector<std::int16_t> after = output.samples();
  ASSERT_GE(after.size(), 8820u);
  EXPECT_TRUE(std::all_of(after.end() - 4410, after.end(), [](std::int16_t v) { return v == 0; }));
}

// The log lines that say which sound device the game plays on.
int DeviceLines(const engine::Debug::Capture& log) {
  int lines = 0;
  for (const auto& line : log.lines()) lines += line.text.rfind("Audio: ", 0) == 0 ? 1 : 0;
  return lines;
}

TEST(AudioDeviceOpenerTest, TheDeviceOpenedBesideTheGameTakesOverTheMusicThatLoopsSilently) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Time::Reset();
  audiotest::TempResources res;
  res.Write("Audio/theme.wav", audiotest::MakeWav({.rate = 44100, .bits = 16, .frames = 4410, .constant = 6000}));
  res.Write("Audio/blip.wav", audiotest::MakeWav({.rate = 44100, .bits = 16, .frames = 441000}));
  AudioSystem::Init(true);
  auto theme = AudioClip::LoadStreamed("Audio/theme");
  auto blip = AudioClip::Load("Audio/blip");
  ASSERT_TRUE(theme && blip);
  engine::Scene scene;
  auto* music = scene.CreateGameObject("Music")->AddComponent<AudioSource>(engine::AudioChannel::Music);
  auto* effects = scene.CreateGameObject("Speaker")->AddComponent<AudioSource>();
  music->SetClip(theme);
  music->Play();
  effects->PlayOneShot(blip);
  // A second music source waits on a disabled object: it must stay silent.
  auto* waiting = scene.CreateGameObject("Waiting")->AddComponent<AudioSource>(engine::AudioChannel::Music);
  waiting->SetClip(theme);
  waiting->SetPlayOnAwake(true);
  waiting->gameObject().SetActive(false);
  ASSERT_EQ(AudioSystem::backendName(), "silent");

  engine::Debug::Capture log;
  {
    engine::AudioDeviceOpener opener;
    EXPECT_FALSE(opener.Poll());  // not started
    opener.Start();
    bool handed = false;
    for (int i = 0; i < 3000 && !(handed = opener.Poll()); ++i) SDL_Delay(10);
    ASSERT_TRUE(handed);
    EXPECT_FALSE(opener.Poll());  // once
  }
  EXPECT_EQ(AudioSystem::backendName(), "sdl_mixer/dummy");
  // The music plays on the device from its start; the effect under way was dropped.
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->voiceCount(), 1);
  EXPECT_EQ(effects->voiceCount(), 0);
  EXPECT_EQ(waiting->voiceCount(), 0);
  EXPECT_EQ(AudioSystem::backend().voiceCount(), 1);
  MixedOutput output;
  output.Record(true);
  EXPECT_TRUE(output.WaitForSound(4410));
  output.Record(false);
  EXPECT_EQ(DeviceLines(log), 1);
  AudioSystem::Shutdown();
}

TEST(AudioDeviceOpenerTest, ARunThatEndsBeforeTheHandOverStillSaysWhichDeviceItHad) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioSystem::Init(true);
  engine::Debug::Capture log;
  {
    engine::AudioDeviceOpener opener;
    opener.Start();
  }
  EXPECT_EQ(AudioSystem::backendName(), "silent");
  EXPECT_EQ(DeviceLines(log), 1);
  // The device closed with it: another opens.
  EXPECT_TRUE(AudioSystem::Init(false));
  AudioSystem::Shutdown();
}

}  // namespace
