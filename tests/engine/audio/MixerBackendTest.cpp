#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <malloc.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "AudioTestFiles.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Debug.h"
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

}  // namespace
