/*
 * The tests play clips through audio sources on the silent backend and check how long each one
 * sounds, when its end is reported and what cuts it short. Run steps the scene frame by frame; a
 * clip that reaches its end calls the handler added by Speaker, which appends the source's and the
 * clip's name to finished. That list therefore records natural ends in the order they happen, and
 * a stop, a switched-off channel or a destroyed source must leave it alone. The channel switches
 * belong to the audio system and not to a source, so TearDown turns them on again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioTestFiles.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

using engine::AudioChannel;
using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;

// Sources on the silent backend, with clips of 2 s, 1 s and 0.5 s.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    AudioSystem::Init(true);
    // The layout's default rate is 8000 Hz, so 16000 frames last 2 s.
    res.Write("Audio/two.wav", audiotest::MakeWav({.frames = 16000}));
    res.Write("Audio/one.wav", audiotest::MakeWav({.frames = 8000}));
    res.Write("Audio/half.wav", audiotest::MakeWav({.frames = 4000}));
    two = AudioClip::Load("Audio/two");
    one = AudioClip::Load("Audio/one");
    half = AudioClip::Load("Audio/half");
    // A fatal failure here makes gtest skip the test body, which would otherwise use a null clip
    // or source.
    ASSERT_TRUE(two && one && half);
    source = Speaker("Speaker");
  }
  void TearDown() override {
    AudioSystem::SetMusicEnabled(true);
    AudioSystem::SetEffectsEnabled(true);
    AudioSystem::Shutdown();
  }

  AudioSource* Speaker(const std::string& name, AudioChannel channel = AudioChannel::Effects) {
    auto* s = scene.CreateGameObject(name)->AddComponent<AudioSource>(channel);
    // The handler keeps its own copy of the name, as the parameter may be gone when a clip ends.
    s->onFinished += [this, name](const AudioClip& clip) { finished.push_back(name + ":" + clip.name()); };
    return s;
  }
  // Frames of 1/60 s until the clock has moved on by seconds.
  void Run(double seconds) {
    // Unscaled time moves on even at a time scale of zero, so the loop also ends in a paused game.
    // The tiny amount taken off keeps a rounding error from costing one more frame.
    const double until = engine::Time::unscaledTime() + seconds - 1e-9;
    while (engine::Time::unscaledTime() < until) scene.Step(1.0f / 60);
  }

  audiotest::TempResources res;
  // As a member it is destroyed after TearDown, so its sources outlive the shutdown of the audio
  // system.
  engine::Scene scene;
  std::shared_ptr<AudioClip> two, one, half;
  AudioSource* source = nullptr;
  std::vector<std::string> finished;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthThenStopsAndReportsOnce) {
  source->SetClip(two);
  source->Play();
  Run(1.9);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 1.9, 0.02);
  EXPECT_TRUE(finished.empty());
  Run(0.2);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
  // The extra time would bring out a second report if the end were noticed again on later frames.
  Run(3);
  EXPECT_EQ(finished, std::vector<std::string>{"Speaker:two"});
}

TEST_F(AudioSourceTest, ALoopPlaysOnAndNeverReportsAnEnd) {
  source->SetClip(two);
  source->SetLoop(true);
  source->Play();
  Run(5);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 1.0, 0.02);  // 5 s into a 2 s loop
  EXPECT_TRUE(finished.empty());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEachEndsAtItsOwnLength) {
  source->PlayOneShot(two);
  Run(0.25);
  source->PlayOneShot(half);
  Run(0.25);
  source->PlayOneShot(one);
  EXPECT_EQ(source->voiceCount(), 3);
  Run(0.3);  // t = 0.8: the half-second clip (started at 0.25) is over
  EXPECT_EQ(source->voiceCount(), 2);
  EXPECT_EQ(finished, std::vector<std::string>{"Speaker:half"});
  Run(1.3);  // t = 2.1
  // The order is that of the ends, not of the starts: the 1 s clip ran from 0.5 s to 1.5 s, while
  // the 2 s clip, started first, ended at 2.0 s.
  EXPECT_EQ(finished, (std::vector<std::string>{"Speaker:half", "Speaker:one", "Speaker:two"}));
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsItsOwnClipAndLeavesOneShotsSounding) {
  source->SetClip(one);
  source->Play();
  source->PlayOneShot(two);
  Run(0.5);
  source->Play();
  EXPECT_NEAR(source->time(), 0, 1e-9);
  // The restart replaces the voice of the first Play and does not add a third one.
  EXPECT_EQ(source->voiceCount(), 2);
  Run(1.1);  // t = 1.6: the restarted clip is done; the first Play never ended on its own
  // The first Play would have ended at 1.0 s and the second, begun at 0.5 s, ends at 1.5 s. A
  // single entry shows that the replaced one reported nothing.
  EXPECT_EQ(finished, std::vector<std::string>{"Speaker:one"});
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopEndsEverythingWithoutReportingAnEnd) {
  source->SetClip(two);
  source->Play();
  source->PlayOneShot(half);
  Run(0.2);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  // Asks the backend itself, so a voice the source had merely forgotten would still be counted.
  EXPECT_EQ(AudioSystem::backend().voiceCount(), 0);
  Run(3);
  EXPECT_TRUE(finished.empty());
}

TEST_F(AudioSourceTest, PausedTimeDoesNotCount) {
  source->SetClip(one);
  source->Play();
  Run(0.5);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  // Four times the length of the clip, so an end would be reported if paused time counted.
  Run(4);
  EXPECT_TRUE(finished.empty());
  EXPECT_NEAR(source->time(), 0.5, 0.02);
  source->UnPause();
  // 0.5 s before the pause and 0.4 s now make 0.9 s, just short of the end. The next 0.2 s goes
  // past it.
  Run(0.4);
  EXPECT_TRUE(source->isPlaying());
  Run(0.2);
  EXPECT_EQ(finished, std::vector<std::string>{"Speaker:one"});
}

TEST_F(AudioSourceTest, SoundsRunOnRealTimeWhileTheGameIsPaused) {
  engine::Time::setTimeScale(0);
  source->PlayOneShot(half);
  Run(0.6);
  EXPECT_EQ(finished, std::vector<std::string>{"Speaker:half"});
}

TEST_F(AudioSourceTest, DisabledEffectsPlayNothingAndReportNothing) {
  AudioSystem::SetEffectsEnabled(false);
  source->SetClip(one);
  source->Play();
  source->PlayOneShot(half);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(AudioSystem::backend().voiceCount(), 0);
  Run(2);
  AudioSystem::SetEffectsEnabled(true);
  // Runs on after the channel is back, to show that neither the Play nor the one-shot was kept for
  // later.
  Run(2);
  EXPECT_TRUE(finished.empty());  // a one-shot asked for while off is dropped, not delayed
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SwitchingEffectsOffCutsWhatSoundsWithoutAnEnd) {
  source->PlayOneShot(two);
  Run(0.5);
  AudioSystem::SetEffectsEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  AudioSystem::SetEffectsEnabled(true);
  Run(3);
  EXPECT_TRUE(finished.empty());
}

TEST_F(AudioSourceTest, MusicSwitchedOffAndOnPicksTheSameLoopUpFromTheStart) {
  AudioSource* music = Speaker("Music", AudioChannel::Music);
  EXPECT_TRUE(music->loop());
  music->SetClip(two);
  music->Play();
  Run(1.5);
  AudioSystem::SetMusicEnabled(false);
  EXPECT_FALSE(music->isPlaying());
  source->PlayOneShot(half);  // effects are not affected
  EXPECT_TRUE(source->isPlaying());
  Run(1);
  AudioSystem::SetMusicEnabled(true);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->clip(), two);
  // The music had reached 1.5 s when it was cut, so a time of 0 means that it began again and was
  // not resumed.
  EXPECT_NEAR(music->time(), 0, 1e-9);

  // Music started while the channel is off waits for it.
  AudioSystem::SetMusicEnabled(false);
  // Both calls are remembered although nothing sounds, which is why switching the channel on is
  // enough to start the new clip.
  music->SetClip(one);
  music->Play();
  EXPECT_FALSE(music->isPlaying());
  AudioSystem::SetMusicEnabled(true);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->clip(), one);
}

TEST_F(AudioSourceTest, OnlyOnePieceOfMusicPlaysAtATime) {
  AudioSource* menu = Speaker("Menu", AudioChannel::Music);
  AudioSource* battle = Speaker("Battle", AudioChannel::Music);
  menu->SetClip(two);
  menu->Play();
  source->PlayOneShot(one);
  battle->SetClip(one);
  battle->Play();
  EXPECT_FALSE(menu->isPlaying());
  EXPECT_TRUE(battle->isPlaying());
  EXPECT_TRUE(source->isPlaying());
  // Longer than all the clips. The music loops and so has no end to report, which leaves only the
  // one-shot in the list.
  Run(5);
  EXPECT_EQ(finished, std::vector<std::string>{"Speaker:one"});  // a stopped loop reports nothing
}

TEST_F(AudioSourceTest, DisablingTheComponentStopsItAndPlayOnAwakePlaysWhenEnabled) {
  source->SetClip(two);
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->SetEnabled(true);
  EXPECT_FALSE(source->isPlaying());  // a one-shot Play is not resumed

  engine::GameObject* hidden = scene.CreateGameObject("Hidden");
  // Hidden before the component is added, so that the clip and the flag are in place when the
  // source first becomes active.
  hidden->SetActive(false);
  auto* jingle = hidden->AddComponent<AudioSource>();
  jingle->SetClip(half);
  jingle->SetPlayOnAwake(true);
  EXPECT_FALSE(jingle->isPlaying());
  hidden->SetActive(true);
  EXPECT_TRUE(jingle->isPlaying());
  Run(1);
  EXPECT_FALSE(jingle->isPlaying());
}

TEST_F(AudioSourceTest, DestroyingAPlayingSourceReleasesItsVoices) {
  source->SetClip(two);
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(one);
  scene.Destroy(&source->gameObject());
  Run(0.1);
  // One of the two voices was a loop that would never end by itself, so a count of zero shows that
  // destroying the source released it.
  EXPECT_EQ(AudioSystem::backend().voiceCount(), 0);
  Run(2);
  EXPECT_TRUE(finished.empty());
}

TEST_F(AudioSourceTest, AnEndHandlerMayPlayTheSourceAgain) {
  int plays = 1;
  source->SetClip(half);
  // Joins the handler from Speaker, so each end is both recorded and answered with another Play
  // until there have been three.
  source->onFinished += [&](const AudioClip&) {
    if (plays < 3) {
      ++plays;
      source->Play();
    }
  };
  source->Play();
  // The plays end at about 0.5, 1.0 and 1.5 s. At 1.2 s the third is sounding, and at 1.6 s it is
  // over with nothing to follow.
  Run(1.2);
  EXPECT_TRUE(source->isPlaying());
  Run(0.4);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(plays, 3);
  EXPECT_EQ(finished.size(), 3u);
}

TEST_F(AudioSourceTest, VolumeAndMuteDoNotStopTheSound) {
  source->SetClip(one);
  source->Play();
  // A volume above the range is cut down to 1.
  source->SetVolume(3);
  EXPECT_EQ(source->volume(), 1);
  source->SetMute(true);
  AudioSystem::SetMasterVolume(0);
  Run(0.5);
  EXPECT_TRUE(source->isPlaying());
  Run(0.6);
  // TearDown does not touch the master volume, so the test puts it back itself.
  AudioSystem::SetMasterVolume(1);
  EXPECT_EQ(finished, std::vector<std::string>{"Speaker:one"});
}

}  // namespace
