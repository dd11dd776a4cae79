/*
 * Checks the audio manager inside a launched game: effects and their queue limit, lookup of clips
 * in the catalogue, the stored sound, music and vibration switches, and the music that follows
 * battle and menu. Tests call the manager's static functions or invoke game events, then read
 * voice counts, the last effect, the music clip and the captured log. Launch() brings the manager
 * into being, so what a test does before it runs without one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Scene/GameSceneFixture.h"
#include "Scene/AudioBuilder.h"
#include "Scripts/Audio/AudioButtonScript.h"
#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Audio/PlayAudioClip.h"
#include "Scripts/Utilities/Helper.h"
#include "Scripts/Utilities/StoredSettingsForms.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Button.h"

namespace {

using Audio::AudioItem;
using Audio::AudioManager;
using Audio::SoundType;
using engine::Debug;
using engine::LogLevel;

class AudioManagerTest : public GameSceneFixture {
 protected:
  // At the menu of a player past the tutorial, whose start-up plays nothing by itself.
  void SetUp() override {
    // The base fixture must be ready before the tutorial state is preset, and both come before
    // Launch().
    GameSceneFixture::SetUp();
    PresetTutorialDone();
  }
  void TearDown() override {
    // The haptics switch is global, so a test that turned vibration off would otherwise silence
    // the tests after it.
    engine::Haptics::SetEnabled(true);
    GameSceneFixture::TearDown();
  }
  // Dereferences the instance without a check, so call it only after Launch().
  AudioManager& audio() { return *AudioManager::instance(); }
  // Frames until the real clock has moved on by seconds (sounds run on it).
  void Run(double seconds) {
    // Steps whole frames, so it can run slightly past the asked time but never stops short of it.
    const double until = engine::Time::unscaledTime() + seconds;
    while (engine::Time::unscaledTime() < until) Frames(1);
  }
  // Reads the catalogue the scene is built from, not the manager's own list, which some tests
  // edit.
  static std::vector<std::string> NamesOfKind(SoundType type) {
    std::vector<std::string> names;
    for (const AudioItem& item : Scene::AudioCatalogue()) {
      if (item.Type == type) names.push_back(item.UniqueName);
    }
    return names;
  }
  static bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }
};

TEST_F(AudioManagerTest, AtMostFiveQueuedEffectsEachHoldingItsSlotForItsLength) {
  Launch();
  const double length = engine::AudioClip::Load("Audio/Sfx/attack_area")->length();
  // The halfway check below needs a clip long enough that a frame of overshoot cannot reach its
  // end.
  ASSERT_GT(length, 0.2);

  // Capturing starts after Launch(), so start-up messages cannot upset the check for an empty log.
  Debug::Capture log;
  for (int i = 0; i < 5; ++i) AudioManager::PlayQueuedAudioClip("AttackArea");
  EXPECT_EQ(audio().currentQueuedClips(), 5);
  EXPECT_EQ(audio().SoundsChannel->voiceCount(), 5);
  EXPECT_TRUE(log.lines().empty());

  AudioManager::PlayQueuedAudioClip("AttackArea");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Max queued clips reached. Playing AttackArea is omitted."));
  EXPECT_EQ(audio().SoundsChannel->voiceCount(), 5) << "the sixth is not heard";

  // Plain effects are not queued: the cap does not hold them back.
  AudioManager::PlayAudioClip("ButtonClick");
  EXPECT_EQ(audio().SoundsChannel->voiceCount(), 6);

  Run(length * 0.5);
  EXPECT_EQ(audio().currentQueuedClips(), 5) << "slots are held for the clip's whole length";
  // Together with the first wait this comes to the clip's length plus 0.05 s, just past the point
  // where the five slots are released.
  Run(length * 0.5 + 0.05);
  EXPECT_EQ(audio().currentQueuedClips(), 0);
  log.Clear();
  // With the slots free again, a queued effect is accepted and takes the first one, so the limit
  // is on clips sounding together and not on the total played.
  AudioManager::PlayQueuedAudioClip("AttackMelee");
  EXPECT_EQ(audio().currentQueuedClips(), 1);
  EXPECT_EQ(audio().lastEffect(), "AttackMelee");
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "Max queued clips reached. Playing AttackMelee is omitted."));
}

TEST_F(AudioManagerTest, AClipThatCannotPlayTakesNoQueueSlot) {
  Launch();
  Debug::Capture log;
  // The lookup fails before anything sounds. If a slot were taken here, no ending clip would match
  // it and the queue would shrink.
  AudioManager::PlayQueuedAudioClip("NoSuchClip");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio clip with unique name NoSuchClip not found in AudioClips list."));
  EXPECT_EQ(audio().currentQueuedClips(), 0);
}

TEST_F(AudioManagerTest, CataloguePathsLoseEverythingFromTheirLastDot) {
  Launch();
  struct Case {
    const char* path;
    bool loads;
  };
  // Cutting at the last dot turns coins.wav.bak into coins.wav, which names no clip, and
  // Audio/Sfx.old/coins into Audio/Sfx, because a dot in a folder name counts as well.
  const Case cases[] = {
      {"Audio/Sfx/coins.wav", true},
      {"Audio/Sfx/coins.ogg", true},  // only the name counts; the file found is the .wav
      {"Audio/Sfx/coins.wav.bak", false},
      {"Audio/Sfx.old/coins", false},
  };
  for (const Case& c : cases) {
    // The whole list is replaced by one entry, so the probe can resolve to nothing but the path
    // under test.
    audio().AudioClips = {{"Probe", SoundType::Sounds, c.path}};
    Debug::Capture log;
    // Voices from an earlier case may still be sounding, so the check below uses the difference
    // and not the total.
    const int voices = audio().SoundsChannel->voiceCount();
    AudioManager::PlayAudioClip("Probe");
    // The warning quotes the path as listed, with its ending, and not the shortened one used for
    // loading.
    const bool warned = log.Contains(
        LogLevel::Warning, std::string("Audio clip with unique name Probe not found in Resources. Path ") + c.path + ".");
    EXPECT_EQ(warned, !c.loads) << c.path;
    EXPECT_EQ(audio().SoundsChannel->voiceCount() - voices, c.loads ? 1 : 0) << c.path;
  }
}

TEST_F(AudioManagerTest, ANameListedTwiceResolvesToItsFirstEntry) {
  Launch();
  const std::string before = audio().musicClip();
  // The two entries differ in kind, which makes the choice visible: the front one sounds as an
  // effect, while the back one would change the music.
  audio().AudioClips.insert(audio().AudioClips.begin(), {"Twice", SoundType::Sounds, "Audio/Sfx/coins.wav"});
  audio().AudioClips.push_back({"Twice", SoundType::MusicGamePlay, "Audio/Music/battle_theme_1.wav"});
  AudioManager::PlayAudioClip("Twice");
  EXPECT_EQ(audio().lastEffect(), "Twice");
  EXPECT_EQ(audio().musicClip(), before) << "the later music entry is never used";
  EXPECT_EQ(audio().SoundsChannel->voiceCount(), 1);
}

TEST_F(AudioManagerTest, SwitchesSetBeforeTheManagerExistsApplyWhenItStarts) {
  AudioManager::SetSoundEffects(false);
  AudioManager::SetVibrations(false);
  // With no manager to apply it, the switch is still written to the stored settings, where
  // start-up finds it. The default passed here is true, so a false result must come from a stored
  // value.
  EXPECT_FALSE(Utilities::StoredSettingsForms::GetBool("SoundEffects", true));
  EXPECT_FALSE(Utilities::StoredSettingsForms::GetBool("Vibrations", true));
  // Haptics are forced on so that finding them off after Launch() can only come from start-up
  // applying the stored switch.
  engine::Haptics::SetEnabled(true);

  Launch();
  EXPECT_FALSE(audio().SoundsChannel->enabled());
  // Music was left alone, so its channel shows that the switches are independent.
  EXPECT_TRUE(audio().MusicChannel->enabled());
  EXPECT_FALSE(engine::Haptics::enabled());
  AudioManager::PlayAudioClip("Coins");
  EXPECT_EQ(audio().SoundsChannel->voiceCount(), 0) << "a switched-off channel is silent";

  AudioManager::SetSoundEffects(true);
  EXPECT_TRUE(audio().SoundsChannel->enabled()) << "with the manager there, a change applies at once";

  // The vibration switch is the haptics' own switch: presets stay still while it is off.
  engine::Haptics::ResetCounters();
  engine::Haptics::Play(engine::HapticPreset::Tap);
  EXPECT_EQ(engine::Haptics::playCount(), 0u);
  AudioManager::SetVibrations(true);
  engine::Haptics::Play(engine::HapticPreset::Tap);
  EXPECT_EQ(engine::Haptics::playCount(), 1u);
}

TEST_F(AudioManagerTest, MusicSwitchedOffAndOnAgainKeepsItsClip) {
  Launch();
  // The name is kept to show that switching back on resumes the same clip and does not pick
  // another.
  const std::string menuClip = audio().musicClip();
  ASSERT_FALSE(menuClip.empty());
  ASSERT_TRUE(audio().MusicChannel->isPlaying());
  AudioManager::SetMusic(false);
  EXPECT_FALSE(audio().MusicChannel->isPlaying());
  AudioManager::SetMusic(true);
  EXPECT_TRUE(audio().MusicChannel->isPlaying());
  EXPECT_EQ(audio().musicClip(), menuClip);
}

TEST_F(AudioManagerTest, AProgressResetBringsTheChannelsBackToTheDefaultSwitches) {
  engine::StoredSettings::instance().SetInt("IsTutorialDone", 1);
  Launch();
  AudioManager::SetMusic(false);
  AudioManager::SetSoundEffects(false);
  // Makes sure the channels really are off first, or the checks after the reset would prove
  // nothing.
  ASSERT_FALSE(audio().MusicChannel->enabled());
  gm().ResetGameClicked();
  // The reset is given a few frames to run its course before the switches are read.
  Frames(3);
  // Both the stored switch and the live channel are checked, since either could be reset without
  // the other.
  EXPECT_TRUE(AudioManager::Music());
  EXPECT_TRUE(audio().MusicChannel->enabled());
  EXPECT_TRUE(audio().SoundsChannel->enabled());
}

TEST_F(AudioManagerTest, MusicFollowsBattleStartAndReturnToTheMenu) {
  Launch();
  const auto menu = NamesOfKind(SoundType::MusicMainMenu);
  const auto battle = NamesOfKind(SoundType::MusicGamePlay);
  // With at least two clips of each kind there is a real choice, so the checks below ask whether
  // the clip is of the right kind and not which one it is.
  ASSERT_GE(menu.size(), 2u);
  ASSERT_GE(battle.size(), 2u);
  EXPECT_TRUE(Contains(menu, audio().musicClip())) << audio().musicClip();
  EXPECT_TRUE(audio().MusicChannel->loop());

  // Several rounds show that going back and forth does not pile up voices: one music voice remains
  // after each change.
  for (int round = 0; round < 3; ++round) {
    // A fresh capture per round keeps a message from an earlier round from satisfying this one.
    Debug::Capture log;
    gm().OnBattleStarted.Invoke();
    EXPECT_TRUE(log.Contains("OnBattleStarted"));
    EXPECT_TRUE(Contains(battle, audio().musicClip())) << audio().musicClip();
    EXPECT_EQ(audio().MusicChannel->voiceCount(), 1) << "the menu music ended at once";
    gm().OnReturnToMainMenu.Invoke();
    EXPECT_TRUE(log.Contains("Returning to main menu."));
    EXPECT_TRUE(Contains(menu, audio().musicClip())) << audio().musicClip();
    EXPECT_EQ(audio().MusicChannel->voiceCount(), 1);
  }
}

TEST_F(AudioManagerTest, AKindWithoutClipsLeavesTheCurrentMusicPlaying) {
  Launch();
  // Emptying one kind in the manager's live list leaves the battle event with nothing to pick
  // from. It must warn and leave the menu clip running.
  std::erase_if(audio().AudioClips, [](const AudioItem& i) { return i.Type == SoundType::MusicGamePlay; });
  const std::string menuClip = audio().musicClip();
  Debug::Capture log;
  gm().OnBattleStarted.Invoke();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No battle music clips found."));
  EXPECT_EQ(audio().musicClip(), menuClip);
  EXPECT_TRUE(audio().MusicChannel->isPlaying());

  // Now neither kind has entries, and the return to the menu has to leave the channel playing too.
  std::erase_if(audio().AudioClips, [](const AudioItem& i) { return i.Type == SoundType::MusicMainMenu; });
  gm().OnReturnToMainMenu.Invoke();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No main menu music clips found."));
  EXPECT_TRUE(audio().MusicChannel->isPlaying());
}

TEST_F(AudioManagerTest, NothingPlaysWithoutAManager) {
  // Launch() is left out on purpose, and this guards against a manager left over from an earlier
  // test.
  ASSERT_EQ(AudioManager::instance(), nullptr);
  Debug::Capture log;
  AudioManager::PlayAudioClip("Coins");
  // Both entry points must check for the manager themselves, and each warning names the clip that
  // was asked for.
  AudioManager::PlayQueuedAudioClip("AttackMelee");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unable to play clip Coins. Audio Manager not assigned or found"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unable to play clip AttackMelee. Audio Manager not assigned or found"));
}

TEST_F(AudioManagerTest, ASecondManagerRemovesItself) {
  Launch();
  AudioManager* first = AudioManager::instance();
  engine::GameObject* extra = scene().CreateGameObject("AudioManager2");
  extra->AddComponent<AudioManager>();
  // The newcomer gets two frames to notice the first manager and be removed, object and all.
  Frames(2);
  // The static instance must still point at the first manager; had the second one claimed it, it
  // would refer to a removed object.
  EXPECT_EQ(AudioManager::instance(), first);
  EXPECT_EQ(scene().Find("AudioManager2"), nullptr);
}

TEST_F(AudioManagerTest, ADroppedClipBecomesANewEffectEntry) {
  Launch();
  const std::size_t before = audio().AudioClips.size();
  Debug::Capture log;
  // A dropped path is appended at the end under a placeholder name and filed as a plain effect, so
  // existing entries keep their places.
  audio().OnAudioClipDropped("Audio/Sfx/gems.wav");
  ASSERT_EQ(audio().AudioClips.size(), before + 1);
  EXPECT_EQ(audio().AudioClips.back().UniqueName, "New Audio Clip");
  EXPECT_EQ(audio().AudioClips.back().Type, SoundType::Sounds);
  EXPECT_TRUE(log.Contains("Audio clip dropped: Audio/Sfx/gems.wav"));
}

TEST_F(AudioManagerTest, ButtonsClickWithASoundThatSurvivesRewiring) {
  Launch();
  engine::GameObject* battle = Named("BattleButton");
  ASSERT_NE(battle, nullptr);
  auto* button = battle->GetComponent<engine::Button>();
  auto* sound = battle->GetComponent<Audio::AudioButtonScript>();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->SelectedAudioClip, "ButtonClick");

  int clicks = 0;
  // This replaces the button's listeners, which would also drop a click sound hooked up as an
  // ordinary one.
  Utilities::Helper::RemoveAllAndAddListener(button, [&clicks] { ++clicks; });
  const int before = audio().SoundsChannel->voiceCount();
  button->onClick.Invoke();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(audio().lastEffect(), "ButtonClick");
  // Comparing with the count taken before the click catches both a lost sound and a doubled one.
  EXPECT_EQ(audio().SoundsChannel->voiceCount(), before + 1) << "exactly one click sound";

  // Rewiring twice must not stack the sound either.
  Utilities::Helper::RemoveAllClickListeners(button);
  Utilities::Helper::RemoveAllAndAddListener(button, [&clicks] { ++clicks; });
  button->onClick.Invoke();
  // The total is 2 and not 3, because the first listener was removed and the second runs once.
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(audio().SoundsChannel->voiceCount(), before + 2);
}

TEST_F(AudioManagerTest, EveryClipTheSceneNamesIsInTheCatalogueAndPreloaded) {
  Launch();
  std::vector<std::string> named;
  for (auto* player : scene().FindObjectsOfType<Audio::PlayAudioClip>(true)) named.push_back(player->SelectedAudioClip);
  // Without this guard an empty list would let the loops below pass with nothing checked.
  ASSERT_FALSE(named.empty());
  Debug::Capture log;
  for (const std::string& name : named) AudioManager::PreloadAudioClip(name);
  // A name that is missing or cannot be loaded shows up as a log line, so each line captured
  // during preloading becomes a failure with its text.
  for (const engine::LogLine& line : log.lines()) ADD_FAILURE() << line.text;
  // A quiet log alone could also mean that nothing was loaded, so at least one clip must be held.
  EXPECT_GE(audio().preloadedCount(), 1u);
}

}  // namespace
