/*
 * Starts music and sound effects by catalogue name and applies the stored sound, music and
 * vibration switches to the two channels and to haptics. Startup waits for the game manager's
 * data, then subscribes to its events, applies the switches, preloads clips and begins menu music;
 * later events lead back to a random draw among clips of one kind. Direct effects, queued effects
 * and music all meet in Play, which resolves the name, finds or loads the clip and picks the
 * channel. The static calls go through one registered instance, which Awake sets and both
 * OnDestroy and the destructor clear.
 */
#include "Scripts/Audio/AudioManager.h"

#include "Scripts/Utilities/AccessibilitySettings.h"

#include "Scripts/Audio/PlayAudioClip.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/Utilities/StoredSettingsForms.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/StoredSettings.h"
#include "engine/tween/Tween.h"

namespace Audio {

namespace {
using GameManager::GameManagerController;
using Utilities::StoredSettingsForms;

bool ReadSwitch(const char* key) { return StoredSettingsForms::GetBool(key, true); }

// The value is stored first because RefreshState reads all three switches back from the store; in
// the other order it would apply the old value.
void WriteSwitch(const char* key, bool value) {
  StoredSettingsForms::SetBool(key, value);
  if (AudioManager* manager = AudioManager::instance()) manager->RefreshState();
}

// xorshift64*: the music draw's own numbers.
std::uint64_t Next(std::uint64_t& state) {
  // The state must not be zero: shifts and xors would keep it zero and every draw would be the
  // same. The multiplication shapes the returned number and is not fed back into the state.
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  return state * 0x2545F4914F6CDD1Dull;
}
}  // namespace

AudioManager::AudioManager() = default;

AudioManager::~AudioManager() {
  // The check matters when a duplicate is destroyed: it must not unregister the manager that stays
  // in use.
  if (_instance == this) _instance = nullptr;
}

// --- Switches ------------------------------------------------------------------------

bool AudioManager::SoundEffects() { return ReadSwitch(SOUND_EFFECTS_KEY); }
void AudioManager::SetSoundEffects(bool value) { WriteSwitch(SOUND_EFFECTS_KEY, value); }
bool AudioManager::Music() { return ReadSwitch(MUSIC_KEY); }
void AudioManager::SetMusic(bool value) { WriteSwitch(MUSIC_KEY, value); }
bool AudioManager::Vibrations() { return ReadSwitch(VIBRATIONS_KEY); }
void AudioManager::SetVibrations(bool value) { WriteSwitch(VIBRATIONS_KEY, value); }

void AudioManager::RefreshState() {
  Utilities::AccessibilitySettings::Apply();
  // A channel switched back on picks its music up from the start; it draws no new clip.
  if (MusicChannel) MusicChannel->SetEnabled(Music());
  if (SoundsChannel) SoundsChannel->SetEnabled(SoundEffects());
  engine::Haptics::SetEnabled(Vibrations());
}

// --- Lifecycle -----------------------------------------------------------------------

void AudioManager::Awake() {
  if (_instance && _instance != this) {
    scene().Destroy(&gameObject());
    return;
  }
  _instance = this;
  // A busy battle reaches the cap all the time: nothing a player can act on.
  engine::Debug::QuietOnTerminal("Max queued clips reached.");
}

void AudioManager::Start() {
  // A duplicate turned away in Awake must not run the startup, or it would subscribe too and start
  // music of its own.
  if (_instance != this) return;
  StartRoutine(StartupRoutine());
}

engine::Routine AudioManager::StartupRoutine() {
  // Nothing plays and the switches wait until the game manager has its data.
  while (!GameManagerController::instance || !GameManagerController::instance->isDataLoaded) {
    co_await engine::NextFrame{};
  }
  GameManagerController* gm = GameManagerController::instance;
  // The seed depends on the starts count alone, so the same count gives the same sequence of
  // draws. A count of 0 leaves just the first constant, which is not zero, as Next requires.
  _musicRandom = 0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(gm->StartsCount()) * 0xBF58476D1CE4E5B9ull);
  // The callbacks hold a handle instead of this, so an event that arrives after the manager is
  // gone finds null and does nothing.
  engine::Handle<AudioManager> self(this);
  _gameManager = gm;
  _returnToken = gm->OnReturnToMainMenu.Subscribe([self] {
    if (AudioManager* m = self.get()) m->OnReturnToMainMenu();
  });
  _battleToken = gm->OnBattleStarted.Subscribe([self] {
    if (AudioManager* m = self.get()) m->OnBattleStarted();
  });
  // A reset of the progress empties the store, switches included: the
  // channels follow the (now default) switches when the game starts over.
  _initializedToken = GameManagerController::OnInitialized.Subscribe([self](GameManagerController*) {
    if (AudioManager* m = self.get()) m->RefreshState();
  });
  // The switches are applied before the first music starts, so a channel that is switched off is
  // already disabled when Play reaches it.
  RefreshState();
  PreloadAll();
  _started = true;
  OnReturnToMainMenu();
}

void AudioManager::OnDestroy() {
  Unsubscribe();
  if (_instance == this) _instance = nullptr;
}

void AudioManager::Unsubscribe() {
  // The game manager may be destroyed first, hence the handle. OnInitialized is a static event, so
  // it is released whether or not that object still exists. A token of 0 means the startup never
  // got as far as subscribing.
  if (GameManagerController* gm = _gameManager.get()) {
    if (_returnToken) gm->OnReturnToMainMenu.Unsubscribe(_returnToken);
    if (_battleToken) gm->OnBattleStarted.Unsubscribe(_battleToken);
  }
  if (_initializedToken) GameManagerController::OnInitialized.Unsubscribe(_initializedToken);
  _returnToken = _battleToken = _initializedToken = 0;
}

// --- Catalogue -----------------------------------------------------------------------

const AudioItem* AudioManager::GetAudioItem(const std::string& name) const {
  // The returned pointer points into AudioClips, so it must not be kept across an append, which
  // can move the entries.
  for (const AudioItem& item : AudioClips) {
    if (item.UniqueName == name) return &item;
  }
  engine::Debug::LogWarning("Audio clip with unique name " + name + " not found in AudioClips list.");
  return nullptr;
}

std::shared_ptr<engine::AudioClip> AudioManager::LoadClip(const AudioItem& item) const {
  // Resources are named without their extension: everything from the last dot goes.
  const std::string& path = item.ResourcesPath;
  // "Audio/Sfx/button_click.wav" becomes "Audio/Sfx/button_click"; a path without a dot is used
  // whole.
  const std::size_t dot = path.rfind('.');
  const std::string resource = dot == std::string::npos ? path : path.substr(0, dot);
  // Music is read from its file as it plays: decoded whole, a loop would hold megabytes of samples.
  std::shared_ptr<engine::AudioClip> clip = item.Type == SoundType::Sounds ? engine::AudioClip::Load(resource)
                                                                           : engine::AudioClip::LoadStreamed(resource);
  if (!clip) {
    engine::Debug::LogWarning("Audio clip with unique name " + item.UniqueName + " not found in Resources. Path " +
                              path + ".");
  }
  return clip;
}

void AudioManager::PreloadAudioClip(const std::string& selectedAudioClip) {
  AudioManager* self = _instance;
  if (!self) {
    engine::Debug::LogWarning("Unable to play clip " + selectedAudioClip + ". Audio Manager not assigned or found");
    return;
  }
  if (self->_preloadedClips.count(selectedAudioClip)) return;
  const AudioItem* item = self->GetAudioItem(selectedAudioClip);
  if (!item) return;
  // A failed load leaves no entry, so a later Play tries the file again.
  if (std::shared_ptr<engine::AudioClip> clip = self->LoadClip(*item)) self->_preloadedClips[selectedAudioClip] = clip;
}

void AudioManager::PreloadAll() {
  // Object templates are not scene objects yet; their clips load on first use.
  for (Audio::PlayAudioClip* player : scene().FindObjectsOfType<Audio::PlayAudioClip>(true)) {
    if (player->PreloadClip) PreloadAudioClip(player->SelectedAudioClip);
  }
}

void AudioManager::OnAudioClipDropped(const std::string& path) {
  // Every dropped clip gets the same name, and lookup returns the first match, so an entry needs
  // its own name before it can be played.
  AudioClips.push_back({"New Audio Clip", SoundType::Sounds, path});
  engine::Debug::Log("Audio clip dropped: " + path);
}

// --- Playing -------------------------------------------------------------------------

bool AudioManager::Play(const std::string& name, std::function<void()> onComplete) {
  const AudioItem* item = GetAudioItem(name);
  if (!item) return false;
  std::shared_ptr<engine::AudioClip> clip;
  if (auto it = _preloadedClips.find(name); it != _preloadedClips.end()) {
    clip = it->second;
  } else {
    // A clip loaded here is not added to the preloaded map, so the next Play of this name comes
    // through LoadClip again.
    clip = LoadClip(*item);
  }
  if (!clip) return false;

  // Both music kinds share one channel, so new music replaces the old and loops until replaced.
  // The name is recorded, and true returned, even when no channel is set.
  if (item->Type != SoundType::Sounds) {
    if (MusicChannel) {
      MusicChannel->Stop();
      MusicChannel->SetClip(clip);
      MusicChannel->SetLoop(true);
      MusicChannel->Play();
    }
    _musicClip = name;
  } else {
    if (SoundsChannel) {
      SoundsChannel->SetLoop(false);
      SoundsChannel->PlayOneShot(clip);
    }
    _lastEffect = name;
  }
  if (onComplete) {
    // Real time, as the sound itself plays: a slowed or paused game does not stretch it.
    engine::Tween::DelayedCall(static_cast<float>(clip->length()), std::move(onComplete), &gameObject());
  }
  return true;
}

void AudioManager::PlayAudioClip(const std::string& uniqueName) {
  if (!_instance) {
    engine::Debug::LogWarning("Unable to play clip " + uniqueName + ". Audio Manager not assigned or found");
    return;
  }
  _instance->Play(uniqueName, nullptr);
}

void AudioManager::PlayQueuedAudioClip(const std::string& selectedAudioClip) {
  AudioManager* self = _instance;
  if (!self) {
    engine::Debug::LogWarning("Unable to play clip " + selectedAudioClip + ". Audio Manager not assigned or found");
    return;
  }
  // With a cap of 5, a sixth request is dropped while five slots are taken. A slot frees once its
  // clip's length has passed, so StopCurrentSound does not free it early.
  if (self->_currentQueuedClips >= self->MaxQueuedClips) {
    engine::Debug::LogWarning("Max queued clips reached. Playing " + selectedAudioClip + " is omitted.");
    return;
  }
  // The slot is taken before playing, so a clip that cannot play gives it straight back.
  ++self->_currentQueuedClips;
  engine::Handle<AudioManager> handle(self);
  const bool played = self->Play(selectedAudioClip, [handle] {
    if (AudioManager* m = handle.get(); m && m->_currentQueuedClips > 0) --m->_currentQueuedClips;
  });
  // Play returns false before it schedules the callback, so the slot is not given back twice.
  if (!played) --self->_currentQueuedClips;
}

void AudioManager::StopCurrentSound() {
  if (_instance && _instance->SoundsChannel) _instance->SoundsChannel->Stop();
}

// --- Music by situation ----------------------------------------------------------------

void AudioManager::PlayRandomMusic(SoundType type, const char* noneWarning) {
  std::vector<const AudioItem*> choices;
  for (const AudioItem& item : AudioClips) {
    if (item.Type == type) choices.push_back(&item);
  }
  if (choices.empty()) {
    engine::Debug::LogWarning(noneWarning);
    return;
  }
  // The empty check above also prevents a modulo by zero. With 3 choices, a draw of 7 picks index
  // 1. The clip already playing can be drawn again and then restarts.
  const AudioItem* chosen = choices[Next(_musicRandom) % choices.size()];
  // Play looks the name up again from the top of the catalogue, so the drawn entry is the one
  // heard only if no earlier entry shares its name.
  Play(chosen->UniqueName, nullptr);
}

// Besides serving the event, this is called directly at the end of startup to begin the first menu
// music.
void AudioManager::OnReturnToMainMenu() {
  engine::Debug::Log("Returning to main menu.");
  PlayRandomMusic(SoundType::MusicMainMenu, "No main menu music clips found.");
}

void AudioManager::OnBattleStarted() {
  engine::Debug::Log("OnBattleStarted");
  PlayRandomMusic(SoundType::MusicGamePlay, "No battle music clips found.");
}

}  // namespace Audio
