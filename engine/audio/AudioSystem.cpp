#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {
struct State {
  std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
  bool music = true;
  bool effects = true;
  float master = 1;
  float musicVolume = 1;
  float effectsVolume = 1;
  std::vector<AudioSource*> sources;
};
// Never destroyed: sources of scenes torn down at exit still unregister.
State& S() {
  static State* state = new State;
  return *state;
}
}  // namespace

bool AudioSystem::Init(bool silent) {
  Shutdown();
  if (silent) return false;
  std::string error;
  auto mixer = MixerAudioBackend::Open(error);
  if (!mixer) {
    Debug::LogWarning("No audio device (" + error + "); sound stays silent");
    return false;
  }
  // The backend has said which device it opened, in one line.
  S().backend = std::move(mixer);
  return true;
}

void AudioSystem::Adopt(std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  // A source may start or stop others while we walk the list: walk a copy.
  const std::vector<AudioSource*> copy = S().sources;
  for (AudioSource* source : copy) source->StopVoices(true);
  // The clips loaded so far hold no samples for the old backend's format
  // (the silent one decodes none): they stay cached and decode when first played.
  S().backend = std::move(backend);
  for (AudioSource* source : copy) source->ChannelSwitched(channelEnabled(source->channel()));
}

void AudioSystem::Shutdown() {
  for (AudioSource* source : S().sources) source->StopVoices(false);
  // Cached clips hold samples in the closing device's format; drop them so
  // the next load decodes for whatever backend comes next.
  AudioClip::ClearCache();
  S().backend = std::make_unique<SilentAudioBackend>();
}

std::string AudioSystem::backendName() { return S().backend->name(); }
AudioBackend& AudioSystem::backend() { return *S().backend; }
void AudioSystem::Update() { S().backend->Update(); }

void AudioSystem::SetMusicEnabled(bool enabled) {
  if (S().music == enabled) return;
  S().music = enabled;
  SwitchChannel(AudioChannel::Music, enabled);
}
bool AudioSystem::musicEnabled() { return S().music; }

void AudioSystem::SetEffectsEnabled(bool enabled) {
  if (S().effects == enabled) return;
  S().effects = enabled;
  SwitchChannel(AudioChannel::Effects, enabled);
}
bool AudioSystem::effectsEnabled() { return S().effects; }

bool AudioSystem::channelEnabled(AudioChannel channel) {
  return channel == AudioChannel::Music ? S().music : S().effects;
}

void AudioSystem::SetMasterVolume(float volume) {
  S().master = std::clamp(volume, 0.0f, 1.0f);
  for (AudioSource* source : S().sources) source->ApplyGain();
}
float AudioSystem::masterVolume() { return S().master; }

void AudioSystem::SetChannelVolume(AudioChannel channel, float volume) {
  float& chosen = channel == AudioChannel::Music ? S().musicVolume : S().effectsVolume;
  chosen = std::clamp(volume, 0.0f, 1.0f);
  for (AudioSource* source : S().sources) {
    if (source->channel() == channel) source->ApplyGain();
  }
}
float AudioSystem::channelVolume(AudioChannel channel) {
  return channel == AudioChannel::Music ? S().musicVolume : S().effectsVolume;
}

void AudioSystem::Register(AudioSource* source) { S().sources.push_back(source); }
void AudioSystem::Unregister(AudioSource* source) { std::erase(S().sources, source); }
const std::vector<AudioSource*>& AudioSystem::sources() { return S().sources; }

void AudioSystem::SwitchChannel(AudioChannel channel, bool enabled) {
  // A source may start or stop others while we walk the list: walk a copy.
  const std::vector<AudioSource*> copy = S().sources;
  for (AudioSource* source : copy) {
    if (source->channel() == channel) source->ChannelSwitched(enabled);
  }
}

}  // namespace engine
